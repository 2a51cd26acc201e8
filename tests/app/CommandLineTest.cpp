#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using fennrick::CommandLine;

struct Case {
  std::vector<std::string> args;
  bool ok;
};

class AppCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(AppCommandLine, AcceptsOrRejects) {
  CommandLine cl = CommandLine::Parse(GetParam().args);
  EXPECT_EQ(cl.error.empty(), GetParam().ok) << cl.error;
}

INSTANTIATE_TEST_SUITE_P(App, AppCommandLine,
                         ::testing::Values(Case{{}, true}, Case{{"--headless", "--frames", "10"}, true},
                                           Case{{"--seed", "4294967295"}, true}, Case{{"--seed", "4294967296"}, false},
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
  EXPECT_TRUE(cl.seedGiven);
  EXPECT_EQ(cl.seed, 3u);
}

}  // namespace
