/*
 * Gives cache tests a shared table of ways to spoil a good cache file, each with the verdict the
 * reader should reach. A test writes a good file, calls a row's apply on its path and compares the
 * reader's answer with the row's verdict. The small file helpers read, rewrite and list files for
 * such tests.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "content/cache/CacheReader.h"

namespace cachetest {

using Verdict = Vellmora::content::CacheReader::Verdict;

// A file that can't be opened gives an empty vector, the same as an empty file.
inline std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // can be read straight away.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Inverts one bit and keeps the file's length. A negative offset counts from the end: -1 in a
// 100-byte file is index 99. The offset must lie inside the file.
inline void Flip(const std::string& path, std::ptrdiff_t at) {
  std::vector<char> bytes = ReadAll(path);
  const std::size_t i = at >= 0 ? static_cast<std::size_t>(at) : bytes.size() - static_cast<std::size_t>(-at);
  bytes[i] = static_cast<char>(bytes[i] ^ 0x10);
  WriteAll(path, bytes);
}

// Ways a good cache file goes bad, and what the reader must call each.
struct Spoil {
  const char* name;
  void (*apply)(const std::string& path);
  Verdict verdict;
};

inline void PrintTo(const Spoil& s, std::ostream* os) { *os << s.name; }

// Names parameterised cases after their row's name.
struct CaseName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

// Offsets into the CacheHeader.
constexpr std::ptrdiff_t KIND_AT = 16;
// These offsets must follow the header's layout, or a row would spoil another field than its name
// says.
constexpr std::ptrdiff_t KEY_AT = 24;
constexpr std::ptrdiff_t PAYLOAD_AT = 48;

inline const Spoil kSpoils[] = {
    {"StaleKey", [](const std::string& p) { Flip(p, KEY_AT); }, Verdict::Stale},
    {"AnotherLayout", [](const std::string& p) { Flip(p, KIND_AT); }, Verdict::Stale},
    {"Truncated",
     [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 1); },
     Verdict::Damaged},
    {"CutInsideTheHeader", [](const std::string& p) { std::filesystem::resize_file(p, 20); },
     Verdict::Damaged},
    {"Empty", [](const std::string& p) { std::filesystem::resize_file(p, 0); }, Verdict::Damaged},
    {"Padded", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::app).put('x'); },
     Verdict::Damaged},
    {"FlippedMagic", [](const std::string& p) { Flip(p, 0); }, Verdict::Damaged},
    {"FlippedTableByte", [](const std::string& p) { Flip(p, PAYLOAD_AT + 5); }, Verdict::Damaged},
    {"FlippedLastByte", [](const std::string& p) { Flip(p, -1); }, Verdict::Damaged},
    {"ADirectory",
     [](const std::string& p) {
       // The file has to go first, since a directory can't be created under a name still in use.
       // The inner folder keeps the directory from being empty, so a plain remove can't delete it.
       std::filesystem::remove(p);
       std::filesystem::create_directories(std::filesystem::path(p) / "inside");
     },
     Verdict::Damaged},
};

// The names of the files in a folder.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  // The order is whatever the directory iterator yields, so sort before comparing several names.
  // Subfolders are listed too but not entered.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace cachetest
