#include <gtest/gtest.h>

#include <string>

#include "content/audio/SoundManagerBinder.h"
#include "content/stage/GameFlowFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SystemClock.h"
#include "game/audio/BGMPlayer.h"
#include "game/audio/BGMPlayerEditor.h"
#include "game/audio/E_BGM.h"
#include "game/audio/SoundManager.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/save/PrefsManager.h"
#include "game/services/AdvertManager.h"
#include "game/services/ServiceModes.h"
#include "platform/DesktopAdvertService.h"

// The lobby's music around a rewarded advert, in the whole game with its
// sound manager and the desktop's sample adverts in each of their modes: quiet
// while the advert is on screen, back afterwards however the advert ended, and
// the player's own music switch never touched.
namespace {

using namespace Vellmora;

struct ModeCase {
  const char* mode;
  bool shows;  // the sample advert comes on screen
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.mode; }

class AdvertMusicTest : public stagetest::GameFlowFixture, public ::testing::WithParamInterface<ModeCase> {
 protected:
  AdvertMusicTest() : GameFlowFixture(31u) { sound_ = true; }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ServiceModes::Set(DesktopAdvertService::SERVICE, GetParam().mode, &error)) << error;
    // The sample advert's seconds are read from the wall clock, which then moves only with the frames.
    engine::SystemClock::SetSource([] { return 1.8e9; });
    GameFlowFixture::SetUp();
    ASSERT_TRUE(Until([] {
      return Lobby::singletonInstance() != nullptr && !CoverManager::Instance()->IsShowInHierarchy();
    }));
    // The sounds arrive from a worker a moment after start-up; the adverts
    // load in the second after it, as on a phone.
    content::SoundManagerBinder::SharedSoundSet();
    if (std::string(GetParam().mode) != "no_fill") {
      ASSERT_TRUE(Until(
          [this] {
            return adverts_.IsLoaded(
                AdvertManager::Instance().GetRewardAdUnitID(AdvertManager::REWARD_TREASURE));
          },
          5.0));
    } else {
      Frames(60);
    }
  }
  void TearDown() override {
    GameFlowFixture::TearDown();
    engine::SystemClock::Reset();
    ServiceModes::ResetAll();
  }

  static BGMPlayer* Music() { return SoundManager::Instance()->bgm(); }
  static bool MusicSounds() {
    BGMPlayerEditor* player = Music()->soundPlayer();
    engine::AudioSource* source = player != nullptr ? player->audioSource() : nullptr;
    return source != nullptr && source->isPlaying() && !source->mute();
  }

  // Asks for the chest's advert and steps until it has answered; whether the
  // music sounded while the sample advert was on screen goes to *heardDuring.
  void WatchAdvert(bool* heardDuring, bool* sawAdvert) {
    bool answered = false;
    AdvertManager::Instance().ShowRewardAD(
        AdvertManager::REWARD_TREASURE, [&answered] { answered = true; }, [&answered] { answered = true; },
        [&answered] { answered = true; });
    *heardDuring = false;
    *sawAdvert = false;
    for (int i = 0; i < 60 * 20 && !answered; ++i) {
      if (adverts_.isShowing()) {
        *sawAdvert = true;
        *heardDuring = *heardDuring || MusicSounds();
      }
      Frames(1);
    }
    ASSERT_TRUE(answered) << "the advert never answered";
    Frames(3);
  }
};

TEST_P(AdvertMusicTest, TheMusicIsQuietWhileTheAdvertShowsAndBackAfterIt) {
  ASSERT_NE(Music()->nowPlaying(), E_BGM::NONE);
  ASSERT_TRUE(MusicSounds()) << "the lobby's music should play before the advert";
  const E_BGM track = Music()->nowPlaying();
  const int32_t musicSwitch = PrefsManager::GetInt(PrefsManager::SOUND_BGM, -1);

  bool heard = false, saw = false;
  WatchAdvert(&heard, &saw);
  EXPECT_EQ(saw, GetParam().shows);
  EXPECT_FALSE(heard) << "the music played over the advert";
  EXPECT_TRUE(Until([] { return MusicSounds(); }, 1.0)) << "the music did not come back";
  EXPECT_EQ(Music()->nowPlaying(), track);
  EXPECT_FALSE(Music()->mute());
  EXPECT_EQ(PrefsManager::GetInt(PrefsManager::SOUND_BGM, -1), musicSwitch);
}

TEST_P(AdvertMusicTest, MusicSwitchedOffStaysOffAfterTheAdvert) {
  Music()->set_mute(true);
  ASSERT_FALSE(MusicSounds());
  bool heard = false, saw = false;
  WatchAdvert(&heard, &saw);
  EXPECT_FALSE(heard);
  Frames(30);
  EXPECT_TRUE(Music()->mute());
  EXPECT_FALSE(MusicSounds());
}

INSTANTIATE_TEST_SUITE_P(Content, AdvertMusicTest,
                         ::testing::Values(ModeCase{"fill", true}, ModeCase{"closed_early", true},
                                           ModeCase{"reward_after_close", true}, ModeCase{"slow", true},
                                           ModeCase{"no_fill", false}, ModeCase{"show_fails", false}),
                         [](const auto& tp) { return std::string(tp.param.mode); });

}  // namespace
