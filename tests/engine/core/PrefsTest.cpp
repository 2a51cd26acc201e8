/*
 * Checks that player settings reach the disk and come back, also when the file is damaged, cannot
 * be written or was left half-saved. The tests set values through the static PlayerPrefs calls,
 * end or restart the runtime on the same folder, and read the values again. A table of damaged
 * files pairs each one with the settings that must survive and the load report that must result.
 * Later tests replace the writer, block the folder or kill a process in mid-write. Log output is
 * captured by swapping the global sink, which has to be put back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/PrefsStore.h"
#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Names the two files the store keeps in the fixture's folder: the settings and the copy beside
// them.
class CorePrefs : public testsupport::RuntimeFixture {
 protected:
  fs::path File() const { return dir_.path() / "prefs.json"; }
  fs::path Backup() const { return dir_.path() / "prefs.json.bak"; }
};

TEST_F(CorePrefs, ValuesSurviveARestart) {
  PlayerPrefs::SetInt("coins", 1234);
  PlayerPrefs::SetInt("neg", -7);
  PlayerPrefs::SetFloat("volume", 0.25f);
  // Non-ASCII text, quotes and a newline check that escaping in the file is undone on reading.
  PlayerPrefs::SetString("name", "플레이어 \"one\"\n");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  // No Save() comes before this; ending the runtime has to write the pending changes by itself.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
  EXPECT_EQ(PlayerPrefs::GetInt("neg"), -7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "플레이어 \"one\"\n");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(CorePrefs, MissingOrWrongTypeReadsTheDefault) {
  PlayerPrefs::SetString("s", "x");
  // The key exists but holds text, so the default is returned instead of a conversion.
  EXPECT_EQ(PlayerPrefs::GetInt("s", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("none", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("none", "d"), "d");
  PlayerPrefs::SetInt("s", 3);  // a key changes type when set again
  EXPECT_EQ(PlayerPrefs::GetInt("s"), 3);
  // The old text is gone, not hidden: a key has one type at a time.
  EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d");
}

TEST_F(CorePrefs, WrittenSoonAfterAChangeWithoutAnExplicitSave) {
  PlayerPrefs::SetInt("k", 1);
  Frames(1, 0.1);
  // After 0.1 s the change is still only in memory; ten more frames bring the total to 1.1 s, by
  // when the autosave must have run.
  EXPECT_FALSE(fs::exists(File()));
  Frames(10, 0.1);
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(CorePrefs, SavedOnFocusLossAndPause) {
  PlayerPrefs::SetInt("k", 1);
  // No frame is stepped here, so only the message can have written the file.
  rt().SendApplicationFocus(false);
  EXPECT_TRUE(fs::exists(File()));
  // Removed so that the second check proves a fresh write, with a new value giving the pause
  // something to save.
  fs::remove(File());
  PlayerPrefs::SetInt("k", 2);
  rt().SendApplicationPause(true);
  EXPECT_TRUE(fs::exists(File()));
}

// --- salvaging a damaged file ---------------------------------------------------

// The last save held coin=1234 stage=7 volume=0.5 name=Ann; then prefs.json was
// replaced by what the row puts there. Every good entry survives, a bad one
// takes its last good value from the copy beside the file when there is one,
// and a file that cannot be read at all gives way to that copy.
enum class Put { Text, Directory, Pipe, Nothing };
// Being null, it is recognised by pointer and must be ruled out before a std::string is built from
// the field.
constexpr const char* kLastSave = nullptr;  // the copy the last save left beside the file
// Compared by content, so a row cannot use a lone dash as the bytes of a damaged copy.
constexpr const char* kNoCopy = "-";

struct SalvageCase {
  const char* name;
  Put put;
  const char* file;      // prefs.json, for Put::Text
  const char* copy;      // prefs.json.bak: kLastSave, kNoCopy or these bytes
  const char* survives;  // the settings after the start, as State() prints them
  const char* report;    // the load report, as ReportText() prints it
};

// GoogleTest finds this by argument lookup and prints the row's name on failure instead of the raw
// bytes of the struct.
void PrintTo(const SalvageCase& c, std::ostream* os) { *os << c.name; }

// Macros, because adjacent literals are joined by the compiler and variables are not. The int and
// float pieces end in a comma and the string piece does not, so that one goes last and the row
// adds the closing brace.
#define PREFS R"({"format":"fennrick-prefs","version":1,)"
#define GOOD_FLOAT R"("float":{"volume":0.5},)"
#define GOOD_STRING R"("string":{"name":"Ann"})"
#define GOOD_INT R"("int":{"coin":1234,"stage":7},)"

// An entry is bad when its value does not fit its type: 1234.5 is not rounded, 9999999999 exceeds
// the 32-bit maximum of 2147483647, and 1e300 exceeds the float range. With a copy it is reported
// as recovered, without one as dropped. A section that is no object is recovered key by key, but
// dropped as a whole. In KeyStoredTwice the integer coin is good and stays, so the second one is
// dropped although a copy exists. Files unreadable as a whole end as restored or lost.
const SalvageCase kSalvage[] = {
    {"GoodFileWithAnUnknownSection", Put::Text, PREFS GOOD_INT GOOD_FLOAT GOOD_STRING R"(,"extra":[1]})",
     kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", ""},
    {"CoinStoredAsAFloat", Put::Text, PREFS R"("int":{"coin":1234.5,"stage":7},)" GOOD_FLOAT GOOD_STRING "}",
     kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", "recovered:coin"},
    {"CoinStoredAsAFloatWithoutACopy", Put::Text,
     PREFS R"("int":{"coin":1234.5,"stage":7},)" GOOD_FLOAT GOOD_STRING "}", kNoCopy,
     "stage=7 volume=0.5 name=Ann", "dropped:coin"},
    {"IntegerOutOfRange", Put::Text,
     PREFS R"("int":{"coin":9999999999,"stage":7},)" GOOD_FLOAT GOOD_STRING "}", kNoCopy,
     "stage=7 volume=0.5 name=Ann", "dropped:coin"},
    {"IntegerBeyondEvery64BitType", Put::Text,
     PREFS R"("int":{"coin":18446744073709551615,"stage":-7},)" GOOD_FLOAT GOOD_STRING "}", kNoCopy,
     "stage=-7 volume=0.5 name=Ann", "dropped:coin"},
    {"IntegerHoldingText", Put::Text, PREFS R"("int":{"coin":"lots","stage":7},)" GOOD_FLOAT GOOD_STRING "}",
     kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", "recovered:coin"},
    {"NumberHoldingText", Put::Text, PREFS GOOD_INT R"("float":{"volume":"loud"},)" GOOD_STRING "}", kNoCopy,
     "coin=1234 stage=7 name=Ann", "dropped:volume"},
    {"NumberOutOfRange", Put::Text, PREFS GOOD_INT R"("float":{"volume":1e300},)" GOOD_STRING "}", kLastSave,
     "coin=1234 stage=7 volume=0.5 name=Ann", "recovered:volume"},
    {"TextHoldingANumber", Put::Text, PREFS GOOD_INT GOOD_FLOAT R"("string":{"name":5}})", kNoCopy,
     "coin=1234 stage=7 volume=0.5", "dropped:name"},
    {"SectionNotAnObject", Put::Text, PREFS R"("int":[1,2],)" GOOD_FLOAT GOOD_STRING "}", kLastSave,
     "coin=1234 stage=7 volume=0.5 name=Ann", "recovered:coin,stage"},
    {"SectionNotAnObjectWithoutACopy", Put::Text, PREFS R"("int":[1,2],)" GOOD_FLOAT GOOD_STRING "}", kNoCopy,
     "volume=0.5 name=Ann", "dropped:int section"},
    {"KeyStoredTwice", Put::Text, PREFS GOOD_INT GOOD_FLOAT R"("string":{"name":"Ann","coin":"x"}})",
     kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", "dropped:coin"},
    {"NotJson", Put::Text, "{not json", kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", "restored"},
    {"NotJsonWithoutACopy", Put::Text, "{not json", kNoCopy, "", "lost"},
    {"NotJsonAndTheCopyDamagedToo", Put::Text, "{not json", "[1,2]", "", "lost"},
    {"Empty", Put::Text, "", kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", "restored"},
    {"BinaryGarbage", Put::Text, "\x89PNG\r\n\x1a\n garbage", kLastSave,
     "coin=1234 stage=7 volume=0.5 name=Ann", "restored"},
    {"AnArray", Put::Text, "[1,2,3]", kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", "restored"},
    {"AnotherFormat", Put::Text, R"({"format":"other","version":1})", kLastSave,
     "coin=1234 stage=7 volume=0.5 name=Ann", "restored"},
    {"ANewerVersion", Put::Text, R"({"format":"fennrick-prefs","version":99})", kLastSave,
     "coin=1234 stage=7 volume=0.5 name=Ann", "restored"},
    {"ADirectory", Put::Directory, nullptr, kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", "restored"},
    {"ADirectoryWithoutACopy", Put::Directory, nullptr, kNoCopy, "", "lost"},
    {"ANamedPipe", Put::Pipe, nullptr, kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann", "restored"},
    {"MissingBesideItsCopy", Put::Nothing, nullptr, kLastSave, "coin=1234 stage=7 volume=0.5 name=Ann",
     "restored"},
};

#undef PREFS
#undef GOOD_FLOAT
#undef GOOD_STRING
#undef GOOD_INT

// Turns the settings and the load report into single strings, so that a row can state both as
// plain text.
class CorePrefsSalvage : public CorePrefs, public ::testing::WithParamInterface<SalvageCase> {
 protected:
  // The four settings of the last save, those that are there, in a fixed order.
  static std::string State() {
    std::string out;
    auto add = [&](const std::string& item) { out += (out.empty() ? "" : " ") + item; };
    for (const char* key : {"coin", "stage"}) {
      if (PlayerPrefs::HasKey(key))
        add(std::string(key) + "=" + std::to_string(PlayerPrefs::GetInt(key, -99)));
    }
    if (PlayerPrefs::HasKey("volume")) {
      // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
      std::ostringstream v;
      v << PlayerPrefs::GetFloat("volume", -99.0f);
      add("volume=" + v.str());
    }
    if (PlayerPrefs::HasKey("name")) add("name=" + PlayerPrefs::GetString("name", "?"));
    return out;
  }
  // Keeps the part of each entry before the first ": ", so "coin: reason" gives "coin"; an entry
  // without that separator is kept whole.
  static std::string Keys(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) out += (out.empty() ? "" : ",") + e.substr(0, e.find(": "));
    return out;
  }
  // The parts come in a fixed order, and an empty result means there was nothing to salvage.
  static std::string ReportText() {
    const auto& r = PlayerPrefs::loadReport();
    std::string out;
    auto add = [&](const std::string& item) { out += (out.empty() ? "" : " ") + item; };
    if (r.restored) add("restored");
    if (r.lost) add("lost");
    if (!r.dropped.empty()) add("dropped:" + Keys(r.dropped));
    if (!r.recovered.empty()) add("recovered:" + Keys(r.recovered));
    return out;
  }
};

TEST_P(CorePrefsSalvage, KeepsEveryGoodSettingAndSaysWhatItSalvaged) {
  const SalvageCase& c = GetParam();
  // These four values are what the table means by the last save, so they must change together with
  // its rows.
  PlayerPrefs::SetInt("coin", 1234);
  PlayerPrefs::SetInt("stage", 7);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("name", "Ann");
  runtime_.reset();  // saves, leaving the last good copy beside the file
  ASSERT_TRUE(fs::exists(Backup()));
  // Frees the name, since a directory or pipe cannot be made where a file stands.
  fs::remove(File());
  switch (c.put) {
    case Put::Text:
      std::ofstream(File(), std::ios::binary) << c.file;
      break;
    case Put::Directory:
      // The inner folder keeps the directory from being empty, so a plain remove could not clear
      // it away.
      fs::create_directories(File() / "inside");
      break;
    case Put::Pipe:
      // Opening a pipe for reading normally blocks until a writer appears, so a store that treated
      // it as a file would hang here.
      ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
      break;
    case Put::Nothing:
      break;
  }
  // Three outcomes: null leaves the real copy alone, the dash removes it, and other text replaces
  // it.
  if (c.copy != kLastSave && std::string(c.copy) == kNoCopy) {
    fs::remove(Backup());
  } else if (c.copy != kLastSave) {
    std::ofstream(Backup(), std::ios::binary) << c.copy;
  }

  std::vector<std::string> errors;
  // The sink refers to a local vector, so it is in place only around the restart and is swapped
  // out before the checks.
  auto previous = engine::Log::SetSink([&](engine::Log::Level l, std::string_view m) {
    if (l >= engine::Log::Level::Warning) errors.emplace_back(m);
  });
  Restart();
  engine::Log::SetSink(previous);

  EXPECT_EQ(State(), c.survives);
  EXPECT_EQ(ReportText(), c.report);
  const auto& report = PlayerPrefs::loadReport();
  EXPECT_EQ(report.salvaged(), std::string(c.report) != "");
  if (report.salvaged()) {
    ASSERT_FALSE(errors.empty());
    // Each message has to name the file, so that a reader of the log knows which one was damaged.
    for (const std::string& e : errors) EXPECT_NE(e.find("prefs.json"), std::string::npos) << e;
  } else {
    // The streamed part is evaluated only on failure, when the vector has a first element.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  // What was there stays on disk as it was.
  if (report.salvaged() && c.put != Put::Nothing) {
    ASSERT_FALSE(report.keptAs.empty());
    // Only text is read back; opening a kept pipe would block. The checks below this block show
    // that a directory or pipe is kept as what it was, not as a copy of its contents.
    if (c.put == Put::Text) {
      std::ifstream in(report.keptAs, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), c.file);
    }
    EXPECT_EQ(fs::is_directory(report.keptAs), c.put == Put::Directory);
    EXPECT_EQ(fs::is_fifo(report.keptAs), c.put == Put::Pipe);
  }

  // The cleaned settings were written back: the next start finds nothing to salvage.
  const std::string kept = report.keptAs;
  // The path was copied into a string first, because report is a reference to the load that this
  // restart replaces.
  Restart();
  EXPECT_EQ(State(), c.survives);
  EXPECT_EQ(ReportText(), "");
  if (!kept.empty()) {
    // symlink_status looks at the entry itself and opens nothing, so it suits directories and
    // pipes too.
    EXPECT_TRUE(fs::exists(fs::symlink_status(kept)));
  }
}

INSTANTIATE_TEST_SUITE_P(Core, CorePrefsSalvage, ::testing::ValuesIn(kSalvage),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CorePrefs, EverySaveLeavesItsTextBesideTheFile) {
  PlayerPrefs::SetInt("coin", 5);
  PlayerPrefs::Save();
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  ASSERT_TRUE(fs::exists(Backup()));
  // The copy holds the text just saved, not that of the save before; the second round shows that
  // it keeps up.
  EXPECT_EQ(read(Backup()), read(File()));
  PlayerPrefs::SetInt("coin", 6);
  PlayerPrefs::Save();
  EXPECT_EQ(read(Backup()), read(File()));
  // Equal files alone could both be stale, so the new value is looked for as well.
  EXPECT_NE(read(File()).find("6"), std::string::npos);
}

// --- saves that fail ---------------------------------------------------------

// Counts the failures logged about saving settings.
class SaveErrorLog {
 public:
  // The sink captures this, so the object must stay where it is; hence the deleted copy
  // operations.
  SaveErrorLog()
      : previous_(engine::Log::SetSink([this](engine::Log::Level l, std::string_view m) {
          // Other messages are swallowed while this sink is installed; they are not passed on to
          // the previous one.
          if (l == engine::Log::Level::Error && m.find("cannot save settings") != std::string_view::npos) {
            lines.emplace_back(m);
          }
        })) {}
  ~SaveErrorLog() { engine::Log::SetSink(previous_); }
  SaveErrorLog(const SaveErrorLog&) = delete;
  SaveErrorLog& operator=(const SaveErrorLog&) = delete;

  // Declared before previous_, whose initialiser installs the sink, so the vector exists before a
  // message can arrive.
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

TEST_F(CorePrefs, AFailingSaveIsReportedOnceAndTriedAgainAtTheNextChange) {
  int attempts = 0;
  bool fail = true;
  const std::string path = rt().prefs().path();
  rt().prefs().SetWriter([&, path](const std::string& p, const std::string& text, std::string* error) {
    // Writes to other paths pass through uncounted, so attempts covers the settings file alone.
    if (p != path) return engine::AtomicFile::Write(p, text, error);
    ++attempts;
    if (!fail) return engine::AtomicFile::Write(p, text, error);
    *error = "cannot create " + p + ".tmp-1: Read-only file system";
    return false;
  });
  SaveErrorLog log;
  PlayerPrefs::SetInt("k", 1);
  Frames(600, 0.1);  // a minute of autosave checks
  rt().SendApplicationFocus(false);
  rt().SendApplicationPause(true);
  // After a failure nothing is retried until a setting changes: 60 s of frames, a focus loss and a
  // pause add no attempt.
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(rt().prefs().saveFailures(), 1);
  EXPECT_NE(rt().prefs().saveError().find("Read-only"), std::string::npos);

  PlayerPrefs::SetInt("k", 2);
  Frames(10, 0.1);
  EXPECT_EQ(attempts, 2);  // the change is tried, quietly
  EXPECT_EQ(log.lines.size(), 1u);
  // saveFailures counts runs of failure rather than attempts: two attempts so far, one run.
  EXPECT_EQ(rt().prefs().saveFailures(), 1);

  fail = false;
  PlayerPrefs::SetInt("k", 3);
  Frames(10, 0.1);
  EXPECT_EQ(attempts, 3);
  // One successful write ends the run and leaves nothing pending, so the next failure counts as
  // new.
  EXPECT_FALSE(rt().prefs().saveFailing());
  EXPECT_FALSE(rt().prefs().dirty());

  fail = true;  // a new run of failures is reported again
  PlayerPrefs::SetInt("k", 4);
  Frames(10, 0.1);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(rt().prefs().saveFailures(), 2);
  // Brings back normal writing before the restart saves, and drops the lambda that refers to this
  // function's locals.
  rt().prefs().SetWriter(nullptr);
  PlayerPrefs::SetInt("k", 5);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
}

// A data folder under a regular file cannot be made or written, even by root.
TEST(CorePrefsUnwritable, ADataFolderThatCannotBeWrittenIsReportedOnce) {
  testsupport::TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  engine::RuntimeOptions o;
  o.dataDir = (dir.path() / "file" / "data").string();
  o.assetsDir = FENNRICK_ASSETS_DIR;
  // Declared outside the block so that it outlives the runtime and also catches what its shutdown
  // logs.
  SaveErrorLog log;
  {
    engine::Runtime rt(o);
    // Each value is new and gets 60 frames of 0.1 s, or 6 s, well past the autosave delay. All
    // twenty changes still make up one run of failures.
    for (int i = 0; i < 20; ++i) {
      PlayerPrefs::SetInt("k", i);
      rt.StepFrames(60, 0.1);
    }
    EXPECT_EQ(rt.prefs().saveFailures(), 1);
    EXPECT_TRUE(rt.prefs().saveFailing());
  }
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Not a directory"), std::string::npos) << log.lines[0];
}

// --- temporaries of killed saves ---------------------------------------------

// Past the file size limit the kernel kills the writer half-way, as a crash would.
void WriteWithFileSizeLimit(const std::string& path) {
  // The limit holds for the whole process, so this may run only in the child of a death test.
  // Writing 65536 bytes against a limit of 1024 raises SIGXFSZ, which ends the process by default.
  const rlimit limit{1024, 1024};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  engine::AtomicFile::Write(path, std::string(64 * 1024, 'x'));
  // Reached only if the write was not killed; the normal exit then fails the KilledBySignal check.
  std::_Exit(0);
}

TEST_F(CorePrefs, TemporariesOfSavesKilledMidWriteGoWhenTheStoreOpens) {
  PlayerPrefs::SetInt("coin", 1234);
  runtime_.reset();
  auto temporaries = [&] {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir_.path()))
      n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
  };
  for (int kill = 0; kill < 3; ++kill) {
    // Each pass runs in its own child process, and each leaves one temporary behind, which gives
    // the three counted next.
    EXPECT_EXIT(WriteWithFileSizeLimit(File().string()), ::testing::KilledBySignal(SIGXFSZ), "");
  }
  ASSERT_EQ(temporaries(), 3);
  // The name ends in the id of the parent process, which is still running. The store must take
  // this file for a live writer's and keep it, while those of the dead children go.
  const fs::path live = dir_.path() / ("prefs.json.tmp-" + std::to_string(::getppid()));
  std::ofstream(live) << "a writer still at work";
  Restart();
  EXPECT_EQ(temporaries(), 1);
  EXPECT_TRUE(fs::exists(live));
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1234);
}

TEST_F(CorePrefs, UnreadableFileIsLeftUntouched) {
  // Permission bits do not stop root, so the file could not be made unreadable.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  PlayerPrefs::SetInt("coins", 50);
  Restart();
  runtime_.reset();
  fs::permissions(File(), fs::perms::none);
  // Without write permission on the folder nothing in it can be created, renamed or removed, but
  // the copy can still be opened.
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);  // cannot rename either
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);  // from the copy beside it
  // This change has nowhere to go; ending the runtime must not damage the stored 50 while trying
  // to save it.
  PlayerPrefs::SetInt("coins", 1);
  runtime_.reset();
  // Access is given back so that the last start can read the original file.
  fs::permissions(dir_.path(), fs::perms::owner_all);
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);
}

}  // namespace
