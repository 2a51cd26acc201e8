#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "content/stage/StageBotRun.h"
#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/save/PrefsManager.h"

namespace {

namespace fs = std::filesystem;
using stagetest::StageSession;
using Vellmora::PrefsManager;
using Vellmora::SoundManager;

// --- the player's sound switches ---------------------------------------------

struct SoundCase {
  const char* name;
  std::optional<int> bgm;  // stored under "sound_bgm" in a previous launch; unset: never stored
  std::optional<int> sfx;  // "sound_sfx"
  bool musicMuted;
  bool effectsMuted;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class StageSessionSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(StageSessionSoundTest, TheStoredSwitchesHoldFromTheBootOn) {
  const SoundCase& c = GetParam();
  testsupport::TempDir data;
  {
    StageSession first(stagetest::TestOptions(data.str(), 1));
    ASSERT_TRUE(first.Boot()) << first.error();
    if (c.bgm) PrefsManager::SetInt(PrefsManager::SOUND_BGM, *c.bgm);
    if (c.sfx) PrefsManager::SetInt(PrefsManager::SOUND_SFX, *c.sfx);
  }  // quitting writes the settings
  StageSession next(stagetest::TestOptions(data.str(), 1));
  ASSERT_TRUE(next.Boot()) << next.error();
  ASSERT_EQ(PrefsManager::GetInt(PrefsManager::SOUND_BGM, 1), c.bgm.value_or(1)) << "stored per user";
  SoundManager* sound = SoundManager::Instance();
  EXPECT_EQ(sound->bgm()->mute(), c.musicMuted);
  EXPECT_EQ(sound->sfx()->mute(), c.effectsMuted);
  EXPECT_FALSE(sound->jingle()->mute());
  next.StartNormal(2);  // the stage's music starts, and stays as silent as it was set
  EXPECT_EQ(sound->bgm()->mute(), c.musicMuted);
}

INSTANTIATE_TEST_SUITE_P(Content, StageSessionSoundTest,
                         ::testing::Values(SoundCase{"NeverSet", std::nullopt, std::nullopt, false, false},
                                           SoundCase{"MusicOff", 0, 1, true, false},
                                           SoundCase{"EffectsOff", 1, 0, false, true},
                                           SoundCase{"BothOff", 0, 0, true, true}),
                         [](const ::testing::TestParamInfo<SoundCase>& p) {
                           return std::string(p.param.name);
                         });

// --- a refused balancing file --------------------------------------------------

struct BalanceCase {
  const char* name;
  const char* find;     // a line of the shipped file...
  const char* replace;  // ...and what it becomes
  const char* fault;    // what the start-up error must say
};

void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

class StageSessionBalanceTest : public ::testing::TestWithParam<BalanceCase> {};

// The game's art offers more episodes than the shipped file has stage tables,
// and is fitted to the file only once it has been read: a refused file must
// name its own fault and nothing about the episodes.
TEST_P(StageSessionBalanceTest, ARefusedFileNamesOnlyItsOwnFault) {
  const BalanceCase& c = GetParam();
  testsupport::TempDir assets, data;
  fs::copy(FENNRICK_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
  const fs::path file = assets.path() / "balancing/game_manager.json";
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  std::string json = text.str();
  const std::size_t at = json.find(c.find);
  ASSERT_NE(at, std::string::npos) << c.find;
  json.replace(at, std::string(c.find).size(), c.replace);
  std::ofstream(file, std::ios::binary) << json;

  StageSession::Options o = stagetest::TestOptions(data.str(), 1);
  o.host.runtime.assetsDir = assets.str();
  engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
  StageSession session(o);
  const bool booted = session.Boot();
  engine::Log::SetConsoleLevel(engine::Log::Level::Info);
  ASSERT_FALSE(booted);
  EXPECT_NE(session.error().find(c.fault), std::string::npos) << session.error();
  EXPECT_EQ(session.error().find("playable normal stage"), std::string::npos) << session.error();
  EXPECT_EQ(session.error().find('\n'), std::string::npos) << "one problem, one line:\n" << session.error();
}

INSTANTIATE_TEST_SUITE_P(
    Content, StageSessionBalanceTest,
    ::testing::Values(BalanceCase{"HitPointsBeyond32Bits", "\"brickIncreaseHPPerStage\": 1,",
                                  "\"brickIncreaseHPPerStage\": 2000000000,",
                                  "brickIncreaseHPPerStage: brick hit points"},
                      BalanceCase{"NegativePrice", "\"continueCoin\": 300,", "\"continueCoin\": -1,",
                                  "continueCoin: must be at least 0"},
                      BalanceCase{"MissingMember", "\"continueCoin\": 300,", "", "continueCoin: is missing"}),
    [](const ::testing::TestParamInfo<BalanceCase>& p) { return std::string(p.param.name); });

}  // namespace
