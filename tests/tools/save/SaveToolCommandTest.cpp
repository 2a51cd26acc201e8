// The command line: usage and exit codes, and a write that never leaves a
// half-made or lost save behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tests/tools/save/SaveToolTestData.h"

namespace savetool_test {
namespace {

namespace fs = std::filesystem;

// One command line and what it must give. The name becomes the end of the test's name, so it has
// to be unique in the table and made of letters and digits.
struct ArgumentCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  bool usageOnOut;  // --help: usage on the output, nothing on the errors
};

// GoogleTest finds this by the argument's namespace and uses it to show the parameter; without it
// a failure would print the struct as raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

// Code 2 stands for a command line that cannot be understood and 0 for a request for help, which
// wins even after a command and its file. None of these files needs to exist, as no row gets as
// far as opening one.
const ArgumentCase kArguments[] = {
    {"Nothing", {}, 2, false},
    {"Help", {"--help"}, 0, true},
    {"ShortHelp", {"-h"}, 0, true},
    {"HelpAfterACommand", {"dump", "x.dat", "--help"}, 0, true},
    {"UnknownCommand", {"show", "x.dat"}, 2, false},
    {"DumpWithoutFile", {"dump"}, 2, false},
    {"DumpTwoFiles", {"dump", "a.dat", "b.dat"}, 2, false},
    {"DumpUnknownOption", {"dump", "--raw", "a.dat"}, 2, false},
    {"WriteOneFile", {"write", "a.json"}, 2, false},
    {"WriteThreeFiles", {"write", "a.json", "b.dat", "c.dat"}, 2, false},
    {"CheckWithoutFolder", {"check"}, 2, false},
};

class SaveToolArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(SaveToolArgumentTest, ExitsWithItsCodeAndUsage) {
  const auto run = SaveToolTestData::Tool(GetParam().args);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  // Both branches are const strings inside run, so the reference binds to one of them without a
  // copy.
  const std::string& usageStream = GetParam().usageOnOut ? run.out : run.err;
  EXPECT_NE(usageStream.find("usage: fennrick-save dump FILE.dat"), std::string::npos) << usageStream;
  if (GetParam().usageOnOut) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.out, "");
    // The usage text alone would not tell the user what was wrong, so the line naming the problem
    // has to stand at the very start.
    EXPECT_EQ(run.err.rfind("fennrick-save: ", 0), 0u) << "the problem comes first: " << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveToolArgumentTest, ::testing::ValuesIn(kArguments),
                         [](const ::testing::TestParamInfo<ArgumentCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(SaveToolCommandTest, MissingInputIsAnErrorNotUsage) {
  testsupport::TempDir dir;
  const std::string missing = (dir.path() / "missing").string();
  // The first element spells out its type because the loop takes the list's type from it; the bare
  // braces after it are then converted to the same vector.
  for (const auto& args : {std::vector<std::string>{"dump", missing},
                           {"check", missing},
                           {"write", missing, (dir.path() / "out.dat").string()}}) {
    const auto run = SaveToolTestData::Tool(args);
    // The command line is well formed here, so the code is 1 and not the 2 of a usage error, and
    // the message names the path instead of showing the usage.
    EXPECT_EQ(run.exitCode, 1) << args[0];
    EXPECT_EQ(run.err.find("usage"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "out.dat"));
}

// Puts a sound save at out_ before each test, so a test can tell an untouched file from a replaced
// one by its bytes.
class SaveToolWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveToolTestData::WriteBytes(out_, SaveToolTestData::Reference("merge_hp_capacity_gap"));
  }
  SaveToolTestData::Run Write(const std::string& json) {
    SaveToolTestData::WriteText(json_, json);
    return SaveToolTestData::Tool({"write", json_.string(), out_.string()});
  }

  // Must stay above json_ and out_: members are initialised in the order they are declared, and
  // both paths are built from this folder.
  testsupport::TempDir dir_;
  fs::path json_ = dir_.path() / "save.json";
  // The name matters as well as the place, since the tool compares the kind written with the one
  // the game expects from the file's name.
  fs::path out_ = dir_.path() / "MergeAbilityData_HP.dat";
};

// A bad description, however it is bad, leaves the old save exactly as it was and nothing beside it.
TEST_F(SaveToolWriteTest, KeepsTheOldSaveWhenTheDescriptionIsBad) {
  const std::string good = SaveToolTestData::Description("merge_speed_one");
  // The first four fail as JSON, the fourth being a good description cut in half. The last three
  // are well-formed JSON whose values are refused: a level that is text, another library, and a
  // capacity below zero.
  const std::vector<std::string> bad = {
      "",
      "{",
      "not json",
      good.substr(0, good.size() / 2),
      R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": [{"level": "x"}]})",
      R"({"type": "MergeAbilityData", "library": "Other", "eAbilityType": "HP", "items": []})",
      R"({"type": "MergeAbilityData", "eAbilityType": "HP", "capacity": -1, "items": []})",
  };
  for (const std::string& json : bad) {
    const auto run = Write(json);
    EXPECT_EQ(run.exitCode, 1) << json;
    EXPECT_NE(run.err.find(out_.string() + " left as it was"), std::string::npos) << run.err;
    // Compared after each description, so a save damaged by one of them is reported with the text
    // that did it.
    EXPECT_EQ(SaveToolTestData::ReadBytes(out_), SaveToolTestData::Reference("merge_hp_capacity_gap"))
        << json;
  }
  // The description is the test's own file. With it gone, anything listed besides the save was
  // left behind by the tool, such as a temporary file.
  fs::remove(json_);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"MergeAbilityData_HP.dat"});
}

TEST_F(SaveToolWriteTest, ReplacesTheSaveWhenTheDescriptionIsGood) {
  // Gives only the level. The dump below shows what the rest become: row and column -1, and
  // eAbility the HP of the whole board.
  const auto run = Write(R"({"type": "MergeAbilityData", "eAbilityType": "HP", "items": [{"level": 2}]})");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + out_.string() + " (739 bytes, MergeAbilityData HP, 1 item)\n");
  EXPECT_EQ(run.err, "");
  const auto dump = SaveToolTestData::Tool({"dump", out_.string()});
  EXPECT_NE(dump.out.find(R"({"level": 2, "row": -1, "column": -1, "eAbility": "HP"})"), std::string::npos)
      << dump.out;
}

TEST_F(SaveToolWriteTest, SaysWhenTheGameWouldReadTheNameAsAnotherKind) {
  // The description is good but of another kind than the file's name calls for. The tool still
  // writes it and exits with 0; the mismatch is only told on the error output.
  const auto run = Write(SaveToolTestData::Description("timer_list"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("reads a file named MergeAbilityData_HP.dat as a MergeAbilityData"),
            std::string::npos)
      << run.err;
}

TEST_F(SaveToolWriteTest, RefusesToWriteOverAFolder) {
  fs::create_directories(dir_.path() / "folder.dat");
  // This description can be written elsewhere, so the refusal comes from the destination being a
  // folder.
  SaveToolTestData::WriteText(json_, SaveToolTestData::Description("merge_speed_one"));
  const auto run = SaveToolTestData::Tool({"write", json_.string(), (dir_.path() / "folder.dat").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(fs::is_directory(dir_.path() / "folder.dat"));
}

}  // namespace
}  // namespace savetool_test
