#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

// A process id that surely belongs to no process: a child that has exited and been reaped.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

void Touch(const fs::path& p, const std::string& bytes = "partial") {
  std::ofstream(p, std::ios::binary) << bytes;
}

struct RefusedCase {
  const char* name;
  std::function<void(const fs::path&)> make;  // puts something at the path
  std::size_t maxBytes;
  const char* says;  // in the error, after the path
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class CoreAtomicFileRefused : public ::testing::TestWithParam<RefusedCase> {};

// Anything but a regular file of a sane size is refused at once, saying what it is:
// never a size read off a directory, never a wait on a pipe with no writer.
TEST_P(CoreAtomicFileRefused, SaysWhatThePathIsAndReadsNothing) {
  testsupport::TempDir dir;
  const fs::path path = dir.path() / "prefs.json";
  GetParam().make(path);
  std::vector<std::uint8_t> bytes{1, 2, 3};
  std::string error;
  EXPECT_FALSE(AtomicFile::Read(path.string(), bytes, &error, GetParam().maxBytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  std::string text = "x";
  EXPECT_FALSE(AtomicFile::ReadText(path.string(), text, nullptr, GetParam().maxBytes));
  EXPECT_TRUE(text.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Core, CoreAtomicFileRefused,
    ::testing::Values(
        RefusedCase{"Missing", [](const fs::path&) {}, AtomicFile::kMaxReadBytes, "No such file"},
        RefusedCase{"Directory", [](const fs::path& p) { fs::create_directory(p); },
                    AtomicFile::kMaxReadBytes, "is a directory, not a file"},
        RefusedCase{"NamedPipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                    AtomicFile::kMaxReadBytes, "is a named pipe, not a file"},
        RefusedCase{"Device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                    AtomicFile::kMaxReadBytes, "is a device, not a file"},
        RefusedCase{"TooBig", [](const fs::path& p) { Touch(p, std::string(100, 'x')); }, 99,
                    "is bigger than the 99 bytes allowed"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(CoreAtomicFile, ReadsBackWhatWasWrittenByteForByte) {
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "f.bin").string();
  std::vector<std::uint8_t> written(200000);
  for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(AtomicFile::Write(path, written));
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(AtomicFile::Read(path, read, nullptr, written.size()));  // exactly at the bound
  EXPECT_EQ(read, written);
  ASSERT_TRUE(AtomicFile::Write(path, std::string()));
  std::string text = "x";
  EXPECT_TRUE(AtomicFile::ReadText(path, text));
  EXPECT_EQ(text, "");
}

// The bot turns flushing off; a write must still replace the file whole and leave nothing beside it.
TEST(CoreAtomicFile, WithoutFlushingStillReplacesTheFileAndLeavesNoTemporary) {
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "save.json").string();
  ASSERT_TRUE(AtomicFile::Write(path, std::string("old")));
  AtomicFile::SetDurable(false);
  const bool wrote = AtomicFile::Write(path, std::string("new and longer"));
  AtomicFile::SetDurable(true);
  ASSERT_TRUE(wrote);
  std::string text;
  ASSERT_TRUE(AtomicFile::ReadText(path, text));
  EXPECT_EQ(text, "new and longer");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(AtomicFile::durable());
}

TEST(CoreAtomicFile, CopyAsideKeepsTheFileAndNeverOverwritesAnEarlierCopy) {
  testsupport::TempDir dir;
  const fs::path path = dir.path() / "prefs.json";
  Touch(path, "one");
  const std::string first = AtomicFile::CopyAside(path.string(), "damaged");
  Touch(path, "two");
  const std::string second = AtomicFile::CopyAside(path.string(), "damaged");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  std::string text;
  EXPECT_TRUE(AtomicFile::ReadText(first, text));
  EXPECT_EQ(text, "one");
  EXPECT_TRUE(AtomicFile::ReadText(second, text));
  EXPECT_EQ(text, "two");
  EXPECT_TRUE(AtomicFile::ReadText(path.string(), text));
  EXPECT_EQ(text, "two");
}

// Only the temporaries of writers that are gone; a live writer may still rename its own.
TEST(CoreAtomicFile, RemovesOnlyTheTemporariesOfDeadWriters) {
  testsupport::TempDir dir;
  const std::string dead = std::to_string(DeadPid());
  const std::vector<std::string> kept = {
      "prefs.json",
      "prefs.json.tmp-" + std::to_string(::getpid()),   // this process, perhaps mid-write
      "prefs.json.tmp-" + std::to_string(::getppid()),  // another live process
      "prefs.json.tmp-0",                               // no process at all: kill(0) means the group
      "prefs.json.tmp-",
      "prefs.json.tmp-12ab",
      ".tmp-" + dead,  // a name of nothing but the mark
      "prefs.json.damaged-1",
  };
  for (const std::string& name : kept) Touch(dir.path() / name);
  fs::create_directory(dir.path() / ("folder.tmp-" + dead));
  fs::create_directory(dir.path() / "sub");
  Touch(dir.path() / "sub" / ("x.tmp-" + dead));  // not this store's folder
  Touch(dir.path() / ("prefs.json.tmp-" + dead));
  Touch(dir.path() / ("device_id.tmp-" + dead));

  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir.str()), 2);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  std::vector<std::string> expected = kept;
  expected.push_back("folder.tmp-" + dead);
  expected.push_back("sub");
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(fs::exists(dir.path() / "sub" / ("x.tmp-" + dead)));
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries((dir.path() / "missing").string()), 0);
}

}  // namespace
