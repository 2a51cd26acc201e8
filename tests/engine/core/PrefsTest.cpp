#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/PrefsStore.h"
#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class CorePrefs : public testsupport::RuntimeFixture {
 protected:
  fs::path File() const { return dir_.path() / "prefs.json"; }
  void Write(const std::string& text) {
    runtime_.reset();
    std::ofstream(File(), std::ios::binary) << text;
  }
  int AsideCount() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir_.path())) n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
  }
};

TEST_F(CorePrefs, ValuesSurviveARestart) {
  PlayerPrefs::SetInt("coins", 1234);
  PlayerPrefs::SetInt("neg", -7);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "플레이어 \"one\"\n");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
  EXPECT_EQ(PlayerPrefs::GetInt("neg"), -7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "플레이어 \"one\"\n");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(CorePrefs, MissingOrWrongTypeReadsTheDefault) {
  PlayerPrefs::SetString("s", "x");
  EXPECT_EQ(PlayerPrefs::GetInt("s", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("none", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("none", "d"), "d");
  PlayerPrefs::SetInt("s", 3);  // a key changes type when set again
  EXPECT_EQ(PlayerPrefs::GetInt("s"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d");
}

TEST_F(CorePrefs, WrittenSoonAfterAChangeWithoutAnExplicitSave) {
  PlayerPrefs::SetInt("k", 1);
  Frames(1, 0.1);
  EXPECT_FALSE(fs::exists(File()));
  Frames(10, 0.1);
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(CorePrefs, SavedOnFocusLossAndPause) {
  PlayerPrefs::SetInt("k", 1);
  rt().SendApplicationFocus(false);
  EXPECT_TRUE(fs::exists(File()));
  fs::remove(File());
  PlayerPrefs::SetInt("k", 2);
  rt().SendApplicationPause(true);
  EXPECT_TRUE(fs::exists(File()));
}

// Damaged files are set aside, never overwritten, and the game starts empty.
class CorePrefsDamaged : public CorePrefs, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorePrefsDamaged, IsKeptAsideAndStartsEmpty) {
  PlayerPrefs::SetInt("coins", 50);
  Write(GetParam());
  std::string logged;
  auto previous = engine::Log::SetSink([&](engine::Log::Level l, std::string_view m) {
    if (l == engine::Log::Level::Error) logged = std::string(m);
  });
  Restart();
  engine::Log::SetSink(previous);
  EXPECT_NE(logged.find("prefs.json"), std::string::npos) << logged;
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(AsideCount(), 1);
  // The copy kept aside is byte for byte what was there.
  for (auto& e : fs::directory_iterator(dir_.path())) {
    if (e.path().filename().string().find(".damaged-") == std::string::npos) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, GetParam());
  }
  PlayerPrefs::SetInt("fresh", 1);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Core, CorePrefsDamaged,
                         ::testing::Values("", "{not json", "\x89PNG\r\n\x1a\n garbage", "[1,2,3]",
                                           R"({"format":"other","version":1})",
                                           R"({"format":"fennrick-prefs","version":99})",
                                           R"({"format":"fennrick-prefs","version":1,"int":{"a":"x"}})",
                                           R"({"format":"fennrick-prefs","version":1,"int":{"a":9999999999}})"));

TEST_F(CorePrefs, UnreadableFileIsLeftUntouched) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  PlayerPrefs::SetInt("coins", 50);
  Restart();
  runtime_.reset();
  fs::permissions(File(), fs::perms::none);
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);  // cannot rename either
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("coins", 1);
  runtime_.reset();
  fs::permissions(dir_.path(), fs::perms::owner_all);
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);
}

}  // namespace
