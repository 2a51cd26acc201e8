// check on data folders: each save and settings file judged as the game
// would, the folder left untouched, and a folder the game itself wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/PrefsStore.h"
#include "engine/core/Runtime.h"
#include "game/save/LocalDataManager.h"
#include "game/save/MergeData.h"
#include "support/RuntimeFixture.h"
#include "support/TempDir.h"
#include "tests/tools/save/SaveToolTestData.h"
#include "tools/save/DataFolderCheck.h"

namespace savetool_test {
namespace {

namespace fs = std::filesystem;
using namespace Vellmora;
using namespace Vellmora::savetool;
using Verdict = DataFolderCheck::Verdict;

// Builds small data folders in a temporary directory, runs DataFolderCheck on them and compares
// its verdict and detail text for each file with fixed expectations. Check() turns a report into a
// map keyed by path relative to the folder, so a test first asserts the size of the map and then
// looks files up by name. Where the game would act on a bad file, snapshots before and after show
// that the check leaves the folder alone. The last tests let the game's own stores write the
// folder, or read what the tool wrote, so the two sides are held to the same format.
constexpr const char* kUserData = "localdata/uid_u/data/";

// Findings by path.
std::map<std::string, DataFolderCheck::Finding> Check(const fs::path& folder) {
  // A failed run is recorded with EXPECT, not ASSERT, because ASSERT needs a function that returns
  // void. The caller then gets an empty map, on which at() throws, so a failure here also ends the
  // calling test.
  auto report = DataFolderCheck::Run(folder.string());
  EXPECT_TRUE(report.ok()) << report.error();
  std::map<std::string, DataFolderCheck::Finding> findings;
  if (report.ok()) {
    // Two findings with one path would collapse into one entry, so the size checks in the tests
    // count distinct paths.
    for (const auto& finding : report.value().findings) findings[finding.path] = finding;
  }
  return findings;
}

// Gives the first length bytes of a reference stream, to stand for a save whose end is missing.
// The length must not exceed the size of the reference, since the iterator would otherwise pass
// its end.
Bytes Cut(const char* reference, std::size_t length) {
  const Bytes full = SaveToolTestData::Reference(reference);
  return Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
}

// Stores one integer and one text, which is why the checks on this folder expect "2 values". A
// single Save leaves both prefs.json and prefs.json.bak behind, and the first test counts on the
// two of them. A failing ASSERT here returns from this helper only; the calling test runs on,
// marked as failed.
void WriteSettings(const fs::path& folder) {
  engine::PrefsStore prefs(folder.string());
  prefs.SetInt("u_coin", 120);
  prefs.SetString("localLang", "en");
  ASSERT_TRUE(prefs.Save());
}

class DataFolderCheckTest : public ::testing::Test {
 protected:
  fs::path At(const std::string& relative) const { return dir_.path() / relative; }

  // GoogleTest constructs the fixture anew for each test, so files written by one test are not
  // there for the next.
  testsupport::TempDir dir_;
};

// Puts one file of each sort side by side and follows them through both the library call and the
// command line.
TEST_F(DataFolderCheckTest, JudgesAGoodADamagedAndAnUnknownFile) {
  WriteSettings(dir_.path());
  SaveToolTestData::WriteBytes(At(std::string(kUserData) + "MergeAbilityData_HP.dat"),
                               SaveToolTestData::Reference("merge_hp_capacity_gap"));
  // Only the first 400 bytes are kept, so the reader runs out of input in the middle of the graph.
  // The offset it reports is bounded by that same 400 further down.
  SaveToolTestData::WriteBytes(At(std::string(kUserData) + "MergeAbilityData_POWER.dat"),
                               Cut("merge_power_after_removals", 400));
  SaveToolTestData::WriteText(At(std::string(kUserData) + "notes.txt"), "hello");
  // Lies outside the places for saves and settings, so it gets no finding of its own and appears
  // only in the summary's count of other files.
  SaveToolTestData::WriteText(At("Log/game.log"), "not a save");
  // Must be taken after the last file is written and before the check runs, or the comparison
  // below would see the test's own changes.
  const auto before = SaveToolTestData::Snapshot(dir_.path());

  const auto findings = Check(dir_.path());
  // Two settings files, two ability files and notes.txt make five; Log/game.log is not among them.
  ASSERT_EQ(findings.size(), 5u);
  const auto& settings = findings.at("prefs.json");
  EXPECT_EQ(settings.verdict, Verdict::Good);
  EXPECT_EQ(settings.detail, "settings, 2 values");
  const auto& copy = findings.at("prefs.json.bak");
  EXPECT_EQ(copy.verdict, Verdict::Good);
  EXPECT_EQ(copy.detail, "last good copy of the settings, 2 values");
  const auto& good = findings.at(std::string(kUserData) + "MergeAbilityData_HP.dat");
  EXPECT_EQ(good.verdict, Verdict::Good);
  EXPECT_EQ(good.detail, "MergeAbilityData HP, 3 items");
  const auto& damaged = findings.at(std::string(kUserData) + "MergeAbilityData_POWER.dat");
  EXPECT_EQ(damaged.verdict, Verdict::Damaged);
  const auto offset = SaveToolTestData::LeadingOffset(damaged.detail);
  // Stops the test when the detail has no leading offset, because dereferencing an empty optional
  // is undefined.
  ASSERT_TRUE(offset.has_value()) << damaged.detail;
  // The exact offset is left open, and 400 itself is accepted because a read that runs out of
  // bytes can point just past the last one.
  EXPECT_LE(*offset, 400u);
  const auto& unknown = findings.at(std::string(kUserData) + "notes.txt");
  EXPECT_EQ(unknown.verdict, Verdict::Unknown);
  EXPECT_EQ(unknown.detail, "not a file the game reads");

  EXPECT_EQ(SaveToolTestData::Snapshot(dir_.path()), before) << "check changes nothing, sets nothing aside";

  // The same folder goes through the command line, where one damaged file is enough for exit code
  // 1 although three others are good.
  const auto run = SaveToolTestData::Tool({"check", dir_.str()});
  EXPECT_EQ(run.exitCode, 1) << "a damaged file";
  EXPECT_NE(run.out.find("damaged  " + std::string(kUserData) + "MergeAbilityData_POWER.dat: offset "),
            std::string::npos)
      << run.out;
  // The verdict is padded to nine characters, so "good" is followed by five spaces and "damaged"
  // by two, and the paths line up.
  EXPECT_NE(run.out.find("good     prefs.json.bak: last good copy of the settings, 2 values\n"),
            std::string::npos)
      << run.out;
  // The three good files are prefs.json, its copy and the HP save. POWER is the damaged one,
  // notes.txt the unknown one, and the log is the other file.
  EXPECT_NE(run.out.find("3 good, 1 damaged, 1 unknown; 1 other files are not saves or settings"),
            std::string::npos)
      << run.out;
  // With the damaged save gone, only good and unknown files remain, which separates the effect of
  // the two verdicts on the exit code.
  fs::remove(At(std::string(kUserData) + "MergeAbilityData_POWER.dat"));
  EXPECT_EQ(SaveToolTestData::Tool({"check", dir_.str()}).exitCode, 0) << "unknown files are not an error";
}

// The settings file and its last good copy are each judged by the game's own
// store, which would set a bad one aside; check does not.
TEST_F(DataFolderCheckTest, JudgesTheSettingsAsTheGameDoes) {
  // Each text is tried twice, first as prefs.json alone and then as the copy beside a good
  // prefs.json, and both must lead to the same judgement.
  struct Case {
    const char* text;
    const char* expected;  // start of the detail
  };
  // A bad entry does not spoil its neighbours: in the third text a and c are refused while b still
  // counts as one good value. A whole section of the wrong type counts as one bad entry. Syntax
  // errors give a zero-based offset: in the text with two commas after the version, the first
  // comma is at 41 and the second, which cannot stand there, at 42.
  const Case cases[] = {
      {R"({"format": "fennrick-prefs", "version": 1, "int": {"a": 1}})", "settings, 1 values"},
      {R"({"format": "fennrick-prefs", "version": 1, "int": {"a": 1.5}})",
       "1 bad entry (a: an integer setting holding 1.5), 0 good values"},
      {R"({"format": "fennrick-prefs", "version": 1, "int": {"a": 1.5, "b": 2}, "string": {"c": 3}})",
       "2 bad entries (a: an integer setting holding 1.5; c: a text setting holding 3), 1 good values"},
      {R"({"format": "fennrick-prefs", "version": 1, "float": []})",
       "1 bad entry (float section: the float section is [], not an object), 0 good values"},
      {R"({"format": "fennrick-prefs", "version": 2})", "written by a newer version of the game"},
      {R"({"format": "other", "version": 1})", "not a settings file of this game"},
      {R"({"format": "fennrick-prefs", "version": 1,, })", "offset 42: "},
      {"", "offset 0: "},
  };
  const std::string settingsText =
      R"({"format": "fennrick-prefs", "version": 1, "string": {"s": "x", "t": "y"}})";
  const fs::path settings = At("prefs.json");
  const fs::path copy = At("prefs.json.bak");
  for (const Case& c : cases) {
    // The expected verdict is read off the expected text. Only the first case starts with
    // "settings", so it alone is good; a new good case must start with that word too.
    const bool good = std::string_view(c.expected).starts_with("settings");
    // The raw bytes of the text, for proving afterwards that the file was not rewritten. For the
    // empty text both pointers are equal and the vector is empty.
    const Bytes bytes(c.text, c.text + std::string_view(c.text).size());
    SCOPED_TRACE(c.text);
    {
      SCOPED_TRACE("the settings file alone");
      SaveToolTestData::WriteText(settings, c.text);
      const auto findings = Check(dir_.path());
      // Checked before at(), which would throw on a missing key and hide the reason.
      ASSERT_EQ(findings.count("prefs.json"), 1u);
      const auto& finding = findings.at("prefs.json");
      // rfind with position 0 matches at the start only, so this is a prefix test and the detail
      // may go on after the expected part.
      EXPECT_EQ(finding.detail.rfind(c.expected, 0), 0u) << finding.detail;
      EXPECT_EQ(finding.verdict, good ? Verdict::Good : Verdict::Damaged);
      EXPECT_EQ(SaveToolTestData::ReadBytes(settings), bytes);
      EXPECT_EQ(findings.size(), 1u) << "nothing set aside beside it";
    }
    {
      // Not read while the settings file is good, but damaged all the same.
      SCOPED_TRACE("the last good copy beside a good settings file");
      // Written again in each round, because the block above has just put the case's own text into
      // prefs.json.
      SaveToolTestData::WriteText(settings, settingsText);
      SaveToolTestData::WriteText(copy, c.text);
      const auto findings = Check(dir_.path());
      ASSERT_EQ(findings.size(), 2u) << "nothing set aside beside them";
      EXPECT_EQ(findings.at("prefs.json").verdict, Verdict::Good);
      EXPECT_EQ(findings.at("prefs.json").detail, "settings, 2 values");
      const auto& finding = findings.at("prefs.json.bak");
      // A good copy reads on directly, as in "last good copy of the settings, 1 values". A damaged
      // one names the settings and then the fault, as in "last good copy of the settings: offset
      // 0: ".
      const std::string expected =
          std::string("last good copy of the ") + (good ? "" : "settings: ") + c.expected;
      EXPECT_EQ(finding.detail.rfind(expected, 0), 0u) << finding.detail;
      EXPECT_EQ(finding.verdict, good ? Verdict::Good : Verdict::Damaged);
      EXPECT_EQ(SaveToolTestData::ReadBytes(copy), bytes);
      // The settings file is good here, so the exit code depends on the copy alone, even though
      // the game would not need it.
      EXPECT_EQ(SaveToolTestData::Tool({"check", dir_.str()}).exitCode, good ? 0 : 1);
      // The next round begins with prefs.json alone and expects exactly one finding, which a
      // leftover copy would turn into two.
      fs::remove(copy);
    }
  }
}

// When the settings file is damaged or missing the game falls back on the last
// good copy; check says what it would come to, and the game's store agrees.
TEST_F(DataFolderCheckTest, SaysWhatTheGameFallsBackOn) {
  constexpr const char* kCopy = R"({"format": "fennrick-prefs", "version": 1, "int": {"a": 7, "b": 8}})";
  // The key a also exists in kCopy, so its value can be given back. The key z in kBadZ does not,
  // so nothing can be recovered for it.
  constexpr const char* kBadA = R"({"format": "fennrick-prefs", "version": 1, "int": {"a": 1.5}})";
  constexpr const char* kBadZ = R"({"format": "fennrick-prefs", "version": 1, "int": {"z": 1.5}})";
  // One pair of files, the ends of the two details the check should give, and the load report the
  // game's store should produce from the same pair.
  struct Case {
    const char* settings;  // null: missing
    const char* copy;
    const char* settingsDetail;  // the end of it; null when there is no settings file
    const char* copyDetail;      // the end of it
    bool restored;
    bool lost;
    std::size_t recovered;
  };
  // A file that cannot be read at all is replaced as a whole: "{" beside kCopy gives restored. A
  // readable file with a bad entry stays in use and only that entry is looked up in the copy:
  // kBadA gets a back, so recovered is 1 and restored stays false. A copy with a bad entry can
  // still stand in for a missing file, even with 0 good values; only when the copy is unreadable
  // too are the settings lost.
  const Case cases[] = {
      {"{", kCopy, "; the game uses the last good copy instead", "last good copy of the settings, 2 values",
       true, false, 0},
      {"{", "[]", "; the last good copy cannot stand in, the game starts with empty settings",
       "last good copy of the settings: not a settings file of this game", false, true, 0},
      {kBadA, kCopy,
       "(a: an integer setting holding 1.5), 0 good values; the last good copy gives back 1 value",
       "last good copy of the settings, 2 values", false, false, 1},
      {kBadZ, kCopy, "1 bad entry (z: an integer setting holding 1.5), 0 good values",
       "last good copy of the settings, 2 values", false, false, 0},
      {nullptr, kCopy, nullptr,
       "last good copy of the settings, 2 values; the game reads it in place of the missing prefs.json", true,
       false, 0},
      {nullptr, kBadA, nullptr, "0 good values; the game reads it in place of the missing prefs.json", true,
       false, 0},
      {nullptr, "{", nullptr, "; with prefs.json missing, the game starts with empty settings", false, true,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings != nullptr ? c.settings : "(no settings file)") + " / " + c.copy);
    // Each case has a folder of its own, since the game's store at the end of the loop may set
    // files aside, which would show up as extra findings in the next case.
    testsupport::TempDir folder;
    if (c.settings != nullptr) SaveToolTestData::WriteText(folder.path() / "prefs.json", c.settings);
    SaveToolTestData::WriteText(folder.path() / "prefs.json.bak", c.copy);
    const auto before = SaveToolTestData::Snapshot(folder.path());

    const auto findings = Check(folder.path());
    ASSERT_EQ(findings.size(), c.settings != nullptr ? 2u : 1u);
    if (c.settings != nullptr) {
      EXPECT_EQ(findings.at("prefs.json").verdict, Verdict::Damaged);
      // The detail begins with what is wrong with the file, so what the game would do about it is
      // found at the end.
      EXPECT_TRUE(findings.at("prefs.json").detail.ends_with(c.settingsDetail))
          << findings.at("prefs.json").detail;
    }
    EXPECT_TRUE(findings.at("prefs.json.bak").detail.ends_with(c.copyDetail))
        << findings.at("prefs.json.bak").detail;
    // Has to come before the store below loads, because the store, unlike the check, may change
    // the folder.
    EXPECT_EQ(SaveToolTestData::Snapshot(folder.path()), before)
        << "check changes nothing, sets nothing aside";

    // The real store loads the same folder, so the check's forecast is held against what the game
    // does. Load returns false in each of these cases, the restored ones included, and only the
    // report tells them apart.
    engine::PrefsStore game(folder.path().string());
    EXPECT_FALSE(game.Load());
    EXPECT_EQ(game.loadReport().restored, c.restored);
    EXPECT_EQ(game.loadReport().lost, c.lost);
    EXPECT_EQ(game.loadReport().recovered.size(), c.recovered);
  }
}

// Covers files that get the verdict Unknown but a detail that says more, either from the name or
// from reading the content.
TEST_F(DataFolderCheckTest, NamesWhatTheUnknownFilesAre) {
  const std::string data(kUserData);
  SaveToolTestData::WriteBytes(At(data + "MergeAbilityData_HP.dat.damaged-1"),
                               Cut("merge_hp_capacity_gap", 10));
  SaveToolTestData::WriteBytes(At(data + "MergeAbilityData_HP.dat.tmp-123"),
                               Cut("merge_hp_capacity_gap", 10));
  // A whole timer list under a name the game does not use. The check still reads it and says what
  // it holds.
  SaveToolTestData::WriteBytes(At(data + "copy.dat"), SaveToolTestData::Reference("timer_list"));
  SaveToolTestData::WriteBytes(At("localdata/uid_u/packet/MergeAbilityData_HP.dat"),
                               SaveToolTestData::Reference("merge_hp_capacity_gap"));
  // Directly under localdata, outside any uid folder, so the right file name does not help.
  SaveToolTestData::WriteBytes(At("localdata/MergeAbilityData_HP.dat"),
                               SaveToolTestData::Reference("merge_hp_capacity_gap"));
  SaveToolTestData::WriteText(At("prefs.json.damaged-2"), "{");
  SaveToolTestData::WriteText(At("prefs.json.bak.damaged-1"), "{");
  SaveToolTestData::WriteText(At("prefs.json.bak.tmp-123"), "{");
  // Differs from prefs.json.damaged-2 only in having no number at the end, and is therefore not
  // taken for a file the game set aside.
  SaveToolTestData::WriteText(At("prefs.json.damaged-old"), "{");
  const std::map<std::string, std::string> expected = {
      {data + "MergeAbilityData_HP.dat.damaged-1", "a damaged file the game has set aside"},
      {data + "MergeAbilityData_HP.dat.tmp-123", "left over from a write that did not finish"},
      {data + "copy.dat",
       "reads as SerializableList<TimerItem>, 2 timers, but the game reads no such file here"},
      {"localdata/uid_u/packet/MergeAbilityData_HP.dat",
       "reads as MergeAbilityData HP, 3 items, but the game reads no such file here (nothing is kept in "
       "packet/)"},
      {"localdata/MergeAbilityData_HP.dat",
       "reads as MergeAbilityData HP, 3 items, but the game reads no such file here"},
      {"prefs.json.damaged-2", "a damaged settings file the game has set aside"},
      {"prefs.json.bak.damaged-1", "a damaged last good copy of the settings the game has set aside"},
      {"prefs.json.bak.tmp-123", "left over from a write that did not finish"},
      {"prefs.json.damaged-old", "not a file the game reads"},
  };
  const auto findings = Check(dir_.path());
  // Equal sizes, together with each expected path being found below, leave no room for an
  // unexpected finding.
  ASSERT_EQ(findings.size(), expected.size());
  for (const auto& [path, detail] : expected) {
    ASSERT_EQ(findings.count(path), 1u) << path;
    EXPECT_EQ(findings.at(path).verdict, Verdict::Unknown) << path;
    EXPECT_EQ(findings.at(path).detail, detail) << path;
  }
}

// The game reads a stream by its file's name: the right graph under the wrong name is damaged.
TEST_F(DataFolderCheckTest, ReadsEachSaveAsItsNameSays) {
  const std::string data(kUserData);
  SaveToolTestData::WriteBytes(At(data + "DateTime.dat"), SaveToolTestData::Reference("datetime_utc"));
  // The backtick and the 1 are how .NET names a generic type with one type parameter.
  SaveToolTestData::WriteBytes(At(data + "SerializableList`1.dat"),
                               SaveToolTestData::Reference("timer_list"));
  SaveToolTestData::WriteBytes(At(data + "MergeAbilityData_SPEED.dat"),
                               SaveToolTestData::Reference("timer_list"));
  // Both abilities share one type, so this file is readable and stays good; the detail only points
  // out that its content says SPEED and its name POWER. A timer list under an ability's name, as
  // above, is another type and is damaged.
  SaveToolTestData::WriteBytes(At(data + "MergeAbilityData_POWER.dat"),
                               SaveToolTestData::Reference("merge_speed_one"));
  // No bytes at all: judged damaged at offset 0, though the detail says the game takes it for no
  // data.
  SaveToolTestData::WriteBytes(At(data + "MergeAbilityData_RATE_OF_FIRE.dat"), {});
  const auto findings = Check(dir_.path());
  EXPECT_EQ(findings.at(data + "DateTime.dat").detail, "DateTime 2026-12-22T23:04:05.6780000Z");
  EXPECT_EQ(findings.at(data + "SerializableList`1.dat").detail, "SerializableList<TimerItem>, 2 timers");
  EXPECT_EQ(findings.at(data + "MergeAbilityData_SPEED.dat").verdict, Verdict::Damaged);
  EXPECT_EQ(findings.at(data + "MergeAbilityData_SPEED.dat").detail.rfind("offset 86: object 1: ", 0), 0u)
      << findings.at(data + "MergeAbilityData_SPEED.dat").detail;
  EXPECT_EQ(findings.at(data + "MergeAbilityData_POWER.dat").verdict, Verdict::Good);
  EXPECT_EQ(findings.at(data + "MergeAbilityData_POWER.dat").detail,
            "MergeAbilityData SPEED, 1 item; the game reads it as POWER");
  EXPECT_EQ(findings.at(data + "MergeAbilityData_RATE_OF_FIRE.dat").verdict, Verdict::Damaged);
  EXPECT_EQ(findings.at(data + "MergeAbilityData_RATE_OF_FIRE.dat").detail,
            "offset 0: the file is empty; the game reads it as no data");
}

TEST_F(DataFolderCheckTest, RefusesWhatIsNotAFolder) {
  SaveToolTestData::WriteText(At("file"), "x");
  // Run is called directly because Check() would record the refusal, which is wanted here, as a
  // test failure.
  EXPECT_FALSE(DataFolderCheck::Run(At("file").string()).ok());
  EXPECT_FALSE(DataFolderCheck::Run(At("missing").string()).ok());
}

// A data folder written by the game's own stores, and a save written by the tool read back by the game.
class GameDataFolderTest : public testsupport::RuntimeFixture {
 protected:
  // The runtime comes up first, then a fresh data manager gets its user. SetUID("uid") leads to
  // the folder localdata/uid_uid used by DataFile.
  void SetUp() override {
    RuntimeFixture::SetUp();
    LocalDataManager::Instance().NewInstance();
    ASSERT_TRUE(LocalDataManager::Instance().SetUID("uid"));
  }
  void TearDown() override {
    // Undone in reverse order, so the manager is reset while the runtime is still there.
    LocalDataManager::Instance().Reset();
    RuntimeFixture::TearDown();
  }
  std::string DataFile(const std::string& name) const {
    return (dir_.path() / "localdata/uid_uid/data" / name).string();
  }
};

TEST_F(GameDataFolderTest, FindsEverythingTheGameWroteGood) {
  MergeData merge;
  merge.Initialize();
  ASSERT_TRUE(merge.AddMergeObject(E_Ability::POWER, 3, true));
  ASSERT_EQ(merge.AddMergeObjects(E_Ability::HP, 2, 5, true), 5);
  rt().prefs().SetInt("uid_coin", 40);
  Restart();  // saves the settings

  const auto findings = Check(dir_.path());
  // The two settings files and one save for each of the two abilities that were given objects.
  ASSERT_EQ(findings.size(), 4u);
  EXPECT_EQ(findings.at("prefs.json").verdict, Verdict::Good) << findings.at("prefs.json").detail;
  EXPECT_EQ(findings.at("prefs.json.bak").verdict, Verdict::Good) << findings.at("prefs.json.bak").detail;
  // The number of values is not written out here. The copy's text is compared with that of the
  // settings file, so both must report the same content.
  EXPECT_EQ(findings.at("prefs.json.bak").detail,
            "last good copy of the " + findings.at("prefs.json").detail);
  EXPECT_EQ(findings.at("localdata/uid_uid/data/MergeAbilityData_POWER.dat").detail,
            "MergeAbilityData POWER, 1 item");
  EXPECT_EQ(findings.at("localdata/uid_uid/data/MergeAbilityData_HP.dat").detail,
            "MergeAbilityData HP, 5 items");
}

TEST_F(GameDataFolderTest, TheGameLoadsASaveTheToolWrote) {
  const std::string json = (dir_.path() / "speed.json").string();
  SaveToolTestData::WriteText(json, R"({"type": "MergeAbilityData", "eAbilityType": "SPEED", "items": [
      {"level": 30, "row": -100, "column": -100}, {"level": 12, "row": 2, "column": 3}, {"level": 1}]})");
  // The tool writes straight to the path the game loads from, so the next step needs no copying.
  const auto run = SaveToolTestData::Tool({"write", json, DataFile("MergeAbilityData_SPEED.dat")});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  MergeData merge;
  // The save must already be in place here, since the object is created after the write and its
  // content is what the checks below look at.
  merge.Initialize();
  const MergeAbilityData* speed = merge.GetrMergeAbilityData(E_Ability::SPEED);
  ASSERT_NE(speed, nullptr);
  ASSERT_EQ(speed->Count(), 3);
  // The three items cover three placements: -100 in both row and column is a slot, 2 and 3 is a
  // normal position, and an item without row and column is not located.
  EXPECT_TRUE(speed->mergeObjectDataList[0]->IsSlot());
  EXPECT_EQ(speed->mergeObjectDataList[1]->level, 12);
  EXPECT_EQ(speed->mergeObjectDataList[1]->column, 3);
  EXPECT_FALSE(speed->mergeObjectDataList[2]->IsLocated());
  EXPECT_TRUE(fs::exists(DataFile("MergeAbilityData_SPEED.dat"))) << "read, not set aside";
}

}  // namespace
}  // namespace savetool_test
