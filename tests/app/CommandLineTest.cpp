/*
 * Feeds argument lists to CommandLine::Parse and checks the settings or the error text that come
 * back. A first table asks only whether a list is accepted, and two plain tests read parsed
 * values. A second table also matches a part of the error, so a list refused for the wrong reason
 * fails. Its rows run against a temporary folder, because some checks depend on what exists on
 * disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/TempDir.h"

namespace {

using fennrick::CommandLine;

// ok is true when Parse must leave the error empty.
struct Case {
  std::vector<std::string> args;
  bool ok;
};

class AppCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(AppCommandLine, AcceptsOrRejects) {
  CommandLine cl = CommandLine::Parse(GetParam().args);
  EXPECT_EQ(cl.error.empty(), GetParam().ok) << cl.error;
}

// The two large seeds sit on either side of a 32-bit limit: 4294967295 is the highest accepted
// value and 4294967296 is one too many. "12x" begins with a valid number, so a parser that stops
// at the first bad character would wrongly take it as 12. An option at the end of the list without
// its value is refused, and so is an empty value.
INSTANTIATE_TEST_SUITE_P(App, AppCommandLine,
                         ::testing::Values(Case{{}, true}, Case{{"--headless", "--frames", "10"}, true},
                                           Case{{"--seed", "4294967295"}, true},
                                           Case{{"--seed", "4294967296"}, false},
                                           Case{{"--frames", "-1"}, false}, Case{{"--frames", "12x"}, false},
                                           Case{{"--frames"}, false}, Case{{"--data-dir", ""}, false},
                                           Case{{"--lang", "fr"}, false}, Case{{"--bogus"}, false},
                                           Case{{"--help"}, true}, Case{{"--gallery", "g.png"}, true},
                                           Case{{"--gallery"}, false}, Case{{"--gallery", ""}, false},
                                           Case{{"--demo"}, true}));

TEST(AppCommandLineValues, ParsesValues) {
  CommandLine cl = CommandLine::Parse({"--headless", "--frames", "7", "--data-dir", "d", "--seed", "3"});
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 7);
  EXPECT_EQ(cl.dataDir, "d");
  // Kept apart from the number, so a seed that was given can be told from one that was not.
  EXPECT_TRUE(cl.seedGiven);
  EXPECT_EQ(cl.seed, 3u);
  EXPECT_EQ(cl.contentServer, "");  // the bundle store stays off
}

// The store appends bundle paths to the address, so it always ends in a slash.
TEST(AppCommandLineValues, ContentServerEndsInASlash) {
  // A missing slash is added here; the address below already has one and must not get a second.
  EXPECT_EQ(CommandLine::Parse({"--content-server", "http://127.0.0.1:8000"}).contentServer,
            "http://127.0.0.1:8000/");
  EXPECT_EQ(CommandLine::Parse({"--content-server", "https://cdn.example/b/"}).contentServer,
            "https://cdn.example/b/");
}

// Values that name files and folders are checked before anything runs. "{tmp}" in an
// argument stands for a fresh folder holding one file, "file"; the expected part of the
// error is empty for arguments that are accepted.
struct RefusalCase {
  // Also becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores, as GoogleTest demands.
  const char* name;
  std::vector<std::string> args;
  const char* error;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The expected texts tell one refusal from another. "--frames --headless" must be reported as an
// option standing where a value belongs, while "--frames -5" must get as far as the number check
// and be refused for its range, although both values begin with a dash.
const RefusalCase kRefusals[] = {
    {"ScreenshotNamedLikeAnOption", {"--screenshot", "--data-dir"}, "not the option '--data-dir'"},
    {"GalleryNamedLikeAnOption", {"--gallery", "--demo"}, "not the option '--demo'"},
    {"DataFolderNamedLikeAnOption", {"--data-dir", "--headless"}, "not the option '--headless'"},
    {"AssetsNamedLikeAnOption", {"--assets", "--bot"}, "not the option '--bot'"},
    {"LanguageNamedLikeAnOption", {"--lang", "--help"}, "not the option '--help'"},
    {"FramesGivenAnOption", {"--frames", "--headless"}, "not the option '--headless'"},
    {"ShortHelpIsAnOptionToo", {"--screenshot", "-h"}, "not the option '-h'"},
    {"NegativeFramesIsANumberNotAnOption", {"--frames", "-5"}, "whole number of frames, not '-5'"},
    {"NegativeStageIsANumberNotAnOption", {"--stage", "-3"}, "stage number from 1, not '-3'"},
    {"NegativeSeedIsANumberNotAnOption", {"--seed", "-1"}, "from 0 to 4294967295, not '-1'"},
    {"ScreenshotInAnExistingFolder", {"--screenshot", "{tmp}/shot.png"}, ""},
    {"ScreenshotInTheWorkingFolder", {"--screenshot", "shot.png"}, ""},
    {"ScreenshotInAMissingFolder", {"--screenshot", "{tmp}/missing/shot.png"}, "does not exist"},
    {"ScreenshotUnderAFile", {"--screenshot", "{tmp}/file/shot.png"}, "is not a folder"},
    {"ScreenshotIsAFolder", {"--screenshot", "{tmp}"}, "is a folder"},
    {"ScreenshotEndsInASlash", {"--screenshot", "{tmp}/shots/"}, "is a folder"},
    {"GalleryInAnExistingFolder", {"--gallery", "{tmp}/sheet.png"}, ""},
    {"GalleryInAMissingFolder", {"--gallery", "{tmp}/missing/deeper/sheet.png"}, "does not exist"},
    {"DataFolderThatIsAFile", {"--data-dir", "{tmp}/file"}, "'{tmp}/file' is a file"},
    {"DataFolderUnderAFile", {"--data-dir", "{tmp}/file/data"}, "'{tmp}/file' is a file"},
    {"DataFolderNotMadeYet", {"--data-dir", "{tmp}/new/data"}, ""},
    {"AssetsThatExist", {"--assets", "{tmp}"}, ""},
    {"AssetsThatDoNotExist", {"--assets", "{tmp}/none"}, "data files, not '{tmp}/none'"},
    {"AssetsThatAreAFile", {"--assets", "{tmp}/file"}, "data files, not '{tmp}/file'"},
    {"ServicesFileThatExists", {"--services", "{tmp}/file"}, ""},
    {"ServicesFileMissing", {"--services", "{tmp}/none.json"}, "service modes, not '{tmp}/none.json'"},
    {"ServicesFileIsAFolder", {"--services", "{tmp}"}, "service modes, not '{tmp}'"},
    {"ContentServerHttp", {"--content-server", "http://127.0.0.1:8000"}, ""},
    {"ContentServerHttps", {"--content-server", "https://cdn.example/base/"}, ""},
    {"ContentServerFolder", {"--content-server", "file:///srv/bundles"}, ""},
    {"ContentServerOtherScheme",
     {"--content-server", "ftp://x/"},
     "http://, https:// or file:/// address, not 'ftp://x/'"},
    {"ContentServerRelativeFolder", {"--content-server", "bundles"}, "address, not 'bundles'"},
    {"ContentServerMissingValue", {"--content-server"}, "--content-server"},
    {"MonkeyHeadless", {"--headless", "--monkey", "50", "--seed", "4"}, ""},
    {"MonkeyWithoutCount", {"--headless", "--monkey", "none"}, "count of inputs from 1, not 'none'"},
    {"MonkeyOfNoInputs", {"--headless", "--monkey", "0"}, "count of inputs from 1, not '0'"},
    {"MonkeyInAWindow", {"--monkey", "50"}, "--monkey plays the whole game headless by itself"},
    {"MonkeyWithAScript", {"--headless", "--monkey", "50", "--stage", "3"}, "--monkey plays the whole game"},
};

// GoogleTest builds a new fixture for each row, so no row sees files left by another.
class AppCommandLineRefusal : public ::testing::TestWithParam<RefusalCase> {
 protected:
  std::string Fill(std::string text) const {
    // The search goes on from the start of the inserted path, not from behind it, so the loop ends
    // only because that path does not itself contain "{tmp}".
    for (auto at = text.find("{tmp}"); at != std::string::npos; at = text.find("{tmp}", at)) {
      // 5 is the length of "{tmp}".
      text.replace(at, 5, dir_.str());
    }
    return text;
  }
  testsupport::TempDir dir_;
};

TEST_P(AppCommandLineRefusal, ChecksValuesBeforeRunningAndMakesNothing) {
  const RefusalCase& c = GetParam();
  // The unnamed stream closes at the end of this statement, so the file is complete on disk before
  // Parse looks at it.
  std::ofstream(dir_.path() / "file") << "not a folder";
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(Fill(a));
  const CommandLine cl = CommandLine::Parse(args);
  // Filled in as well, because messages quote real paths. For "{tmp}/file/data" the expected text
  // names "{tmp}/file", the parent that is in the way, not the path that was given.
  const std::string expected = Fill(c.error);
  // An empty text is found in every string, so the search below would pass for an accepted row
  // even if Parse had reported an error.
  if (expected.empty()) {
    EXPECT_TRUE(cl.error.empty()) << cl.error;
  } else {
    EXPECT_NE(cl.error.find(expected), std::string::npos) << cl.error;
  }
  // Parsing only looks: the folder still holds nothing but its one file.
  namespace fs = std::filesystem;
  // Counts the top level only. Had Parse created "{tmp}/new/data", "new" would stand beside "file"
  // and the count would be 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// Without this, GoogleTest would number the rows; with it, a failed test ends in a name such as
// MonkeyHeadless.
std::string RowName(const ::testing::TestParamInfo<RefusalCase>& row) { return row.param.name; }
INSTANTIATE_TEST_SUITE_P(App, AppCommandLineRefusal, ::testing::ValuesIn(kRefusals), RowName);

}  // namespace
