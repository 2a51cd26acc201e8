/*
 * Checks which folder the cache path resolves to, first from the environment and then against a
 * folder set by code. Each test starts with the three variables removed and the default choice in
 * force, sets what it needs through Env, and reads CacheFolder::Path. Environment and folder
 * choice belong to the whole process, so TearDown must restore both or later tests would see them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <ostream>
#include <string>

#include "content/cache/CacheFolder.h"

namespace {

using Vellmora::content::CacheFolder;

// Sets the variables the cache folder depends on for one test and puts them back after.
class CacheFolderTest : public ::testing::Test {
 protected:
  // The order matters: saved_ is filled in this order, and TearDown pairs the two by index.
  static constexpr const char* kVars[] = {"FENNRICK_CACHE_DIR", "XDG_CACHE_HOME", "HOME"};

  void SetUp() override {
    for (const char* var : kVars) {
      const char* value = std::getenv(var);
      // nullopt records a variable that was not set, which differs from one set to an empty
      // string; TearDown restores each state as it was.
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(var);
    }
    CacheFolder::UseDefault();
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kVars[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVars[i]);
      }
    }
    CacheFolder::SwitchOff();  // as the whole test program runs
  }
  static void Env(const char* var, const char* value) {
    // Null leaves the variable unset, as SetUp made it, while "" really sets it to empty. The
    // table needs both cases.
    if (value != nullptr) ::setenv(var, value, 1);
  }

  std::vector<std::optional<std::string>> saved_;
};

struct FolderCase {
  const char* name;
  const char* cacheDir;
  const char* xdg;
  const char* home;
  const char* expected;  // "" for off
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

const FolderCase kFolderCases[] = {
    {"TheGameVariableWins", "/tmp/mine", "/xdg", "/home/p", "/tmp/mine"},
    {"TheGameVariableSwitchesItOff", "off", "/xdg", "/home/p", ""},
    {"AnEmptyGameVariableCountsAsUnset", "", "/xdg", "/home/p", "/xdg/fennrick"},
    {"XdgCacheHome", nullptr, "/xdg", "/home/p", "/xdg/fennrick"},
    {"ARelativeXdgCacheHomeIsIgnored", nullptr, "relative", "/home/p", "/home/p/.cache/fennrick"},
    {"TheHomeCacheByDefault", nullptr, nullptr, "/home/p", "/home/p/.cache/fennrick"},
    {"OffWithoutAHome", nullptr, nullptr, nullptr, ""},
};

class CacheFolderCases : public CacheFolderTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(CacheFolderCases, FollowsTheEnvironment) {
  const FolderCase& c = GetParam();
  Env("FENNRICK_CACHE_DIR", c.cacheDir);
  Env("XDG_CACHE_HOME", c.xdg);
  Env("HOME", c.home);
  EXPECT_EQ(CacheFolder::Path(), c.expected);
}

struct CaseName {
  std::string operator()(const ::testing::TestParamInfo<FolderCase>& row) const { return row.param.name; }
};

INSTANTIATE_TEST_SUITE_P(Env, CacheFolderCases, ::testing::ValuesIn(kFolderCases), CaseName{});

TEST_F(CacheFolderTest, AFolderSetByCodeWinsOverTheEnvironment) {
  Env("FENNRICK_CACHE_DIR", "/tmp/from-env");
  CacheFolder::Set("/tmp/from-code");
  EXPECT_EQ(CacheFolder::Path(), "/tmp/from-code");
  CacheFolder::SwitchOff();
  EXPECT_EQ(CacheFolder::Path(), "");
  // Drops the folder set by code, so the variable set at the start of the test counts again.
  CacheFolder::UseDefault();
  EXPECT_EQ(CacheFolder::Path(), "/tmp/from-env");
}

}  // namespace
