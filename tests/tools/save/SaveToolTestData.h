/*
 * Gives the save tool's tests their inputs and a way to run the tool. A reference name leads to a
 * pair of files, the stream in .dat and its description in .json, which tests read, damage or
 * write into scratch folders through the byte helpers. Tool runs a command line inside the test
 * process and hands back its exit code and both outputs, and LeadingOffset takes the position out
 * of a refusal. Nothing is kept between calls, so the order of calls matters only through the
 * files they touch.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/save/SaveTool.h"

namespace savetool_test {

using Bytes = std::vector<std::uint8_t>;

// The reference streams and their descriptions (tests/data/nrbf), files in
// and out of scratch folders, and the command line run in-process.
class SaveToolTestData {
 public:
  // Each name needs both a .dat and a .json file. The names also end the names of the
  // parameterised tests, so they keep to letters, digits and underscores.
  static constexpr const char* kReferences[] = {
      "merge_power_empty",          "merge_speed_one", "merge_hp_capacity_gap", "merge_rof_full",
      "merge_power_after_removals", "timer_list",      "timer_list_empty",      "datetime_utc"};

  static std::string ReferencePath(std::string_view name, std::string_view extension) {
    return std::string(FENNRICK_TEST_DATA_DIR) + "/nrbf/" + std::string(name) + std::string(extension);
  }
  static Bytes Reference(std::string_view name) { return ReadBytes(ReferencePath(name, ".dat")); }
  static std::string Description(std::string_view name) {
    const Bytes bytes = ReadBytes(ReferencePath(name, ".json"));
    return std::string(bytes.begin(), bytes.end());
  }

  static Bytes ReadBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty vector and no error, so a wrong path shows up as
    // a difference in the bytes.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static void WriteText(const std::filesystem::path& path, std::string_view text) {
    WriteBytes(path, Bytes(text.begin(), text.end()));
  }

  // The number after "offset " at the start of a message; none when it does not start so.
  static std::optional<std::size_t> LeadingOffset(const std::string& message) {
    // For "offset 367: ..." the digits start at index 7, value grows 3, 36, 367, and ": " must
    // follow at index 10. Without a digit or without that ending there is no offset.
    constexpr std::string_view kPrefix = "offset ";
    if (!message.starts_with(kPrefix)) return std::nullopt;
    std::size_t at = kPrefix.size();
    std::size_t value = 0;
    if (at >= message.size() || message[at] < '0' || message[at] > '9') return std::nullopt;
    while (at < message.size() && message[at] >= '0' && message[at] <= '9')
      value = value * 10 + (message[at++] - '0');
    if (message.compare(at, 2, ": ") != 0) return std::nullopt;
    return value;
  }

  // Every file under the folder with its bytes, to tell whether anything changed.
  static std::vector<std::pair<std::string, Bytes>> Snapshot(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      // Folders themselves are not listed, so an empty one that appears or goes is not noticed.
      if (entry.is_regular_file()) files.emplace_back(entry.path().string(), ReadBytes(entry.path()));
    }
    // A directory is walked in no set order; sorting by path lets two snapshots be compared
    // directly.
    std::sort(files.begin(), files.end());
    return files;
  }

  struct Run {
    int exitCode = -1;
    std::string out;
    std::string err;
  };
  // The arguments start at the command, without a program name.
  static Run Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Run run;
    run.exitCode = Vellmora::savetool::SaveTool::Run(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
};

}  // namespace savetool_test
