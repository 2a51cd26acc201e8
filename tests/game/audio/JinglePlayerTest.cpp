/*
 * Checks that the jingle player lets jingles overlap by giving each its own audio source from a
 * pool. Play takes the first idle source and adds a new one when all are busy; Stop looks for a
 * source playing the given jingle. A jingle that cannot sound takes no source, so the pool's size
 * shows whether a request was refused. The stored music and effect switches do not reach this
 * player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/JinglePlayer.h"
#include "game/audio/SoundFixture.h"
#include "game/framework/support/LogCapture.h"

namespace {

using Vellmora::E_Jingle;
using Vellmora::JinglePlayer;

class JinglePlayerTest : public gametest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    manager_ = MakeManager();
    jingles_ = manager_->jingle();
  }
  // Counts playing sources in the pool, whatever their jingle; Sounding instead counts the mixer's
  // voices of one clip.
  int Busy() const {
    int n = 0;
    for (const auto& s : jingles_->listAudioSource()) n += s->isPlaying() ? 1 : 0;
    return n;
  }

  Vellmora::SoundManager* manager_ = nullptr;
  JinglePlayer* jingles_ = nullptr;
};

// Jingles last 32 frames; each action is followed by the given number of frames.
TEST_F(JinglePlayerTest, ThePoolGrowsOnlyWhenEverySourceIsBusy) {
  struct Action {
    E_Jingle jingle;
    int framesAfter;
    std::size_t poolSize;
    int busyAfter;
  };
  // In the fifth action the first two jingles have run 10 + 25 = 35 frames, past their 32, while
  // the third is at 25. One source therefore stays busy, and the sixth action reuses an idle one.
  const Action actions[] = {
      {E_Jingle::game_clear, 0, 1, 1},
      {E_Jingle::game_fail, 40, 2, 0},   // two at once on two sources; both end
      {E_Jingle::game_fail, 0, 2, 1},    // an idle source is reused
      {E_Jingle::game_clear, 10, 2, 2},  // and the second one too
      {E_Jingle::game_clear, 25, 3, 1},  // all busy: one more; then two end
      {E_Jingle::game_fail, 0, 3, 2},    // the first idle source is taken again
  };
  int step = 0;
  for (const Action& a : actions) {
    jingles_->Play(a.jingle);
    Step(a.framesAfter);
    EXPECT_EQ(jingles_->listAudioSource().size(), a.poolSize) << "action " << step;
    EXPECT_EQ(Busy(), a.busyAfter) << "action " << step;
    ++step;
  }
  // Sources added later must carry the same settings as the first.
  for (const auto& s : jingles_->listAudioSource()) {
    EXPECT_FALSE(s->loop());
    EXPECT_FALSE(s->playOnAwake());
    EXPECT_EQ(s->volume(), 1.0f);
  }
}

TEST_F(JinglePlayerTest, StopSilencesOnlyTheFirstSourcePlayingThatJingle) {
  jingles_->Play(E_Jingle::game_clear);
  jingles_->Play(E_Jingle::game_fail);
  jingles_->Play(E_Jingle::game_clear);
  // The three calls took sources 0, 1 and 2, so game_clear is on 0 and 2, and only source 0 may
  // stop.
  jingles_->Stop(E_Jingle::game_clear);
  EXPECT_EQ(Sounding(jingle(E_Jingle::game_clear)), 1);
  EXPECT_EQ(Sounding(jingle(E_Jingle::game_fail)), 1);
  EXPECT_FALSE(jingles_->listAudioSource()[0]->isPlaying());
  EXPECT_TRUE(jingles_->listAudioSource()[2]->isPlaying());
}

TEST_F(JinglePlayerTest, MutedOrMissingClipsPlayNothing) {
  // Only game_clear stays bound, which leaves game_fail without a clip.
  manager_->SetAudioClips(manager_->arrBGM, {jingle(E_Jingle::game_clear)}, manager_->arrSFX);
  jingles_->Play(E_Jingle::game_fail);
  jingles_->Stop(E_Jingle::game_fail);
  // An empty pool shows that the request was dropped before a source was made for it.
  EXPECT_TRUE(jingles_->listAudioSource().empty());
  jingles_->set_mute(true);
  jingles_->Play(E_Jingle::game_clear);
  EXPECT_TRUE(jingles_->listAudioSource().empty());
  EXPECT_EQ(Started(), 0);
}

TEST_F(JinglePlayerTest, TheSwitchesDoNotSilenceJingles) {
  Vellmora::PrefsManager::SetInt(Vellmora::PrefsManager::SOUND_SFX, 0);
  Vellmora::PrefsManager::SetInt(Vellmora::PrefsManager::SOUND_BGM, 0);
  manager_->Initialize();
  // Proves the switches were applied; otherwise the jingle sounding below would show nothing.
  ASSERT_TRUE(manager_->sfx()->mute());
  jingles_->Play(E_Jingle::game_clear);
  EXPECT_FALSE(jingles_->mute());
  EXPECT_EQ(Sounding(jingle(E_Jingle::game_clear)), 1);
}

TEST_F(JinglePlayerTest, StopWithoutAJingleOnlyComplains) {
  jingles_->Play(E_Jingle::game_clear);
  gametest::LogCapture log;
  jingles_->Stop();
  // The whole list is compared, so exactly one error is allowed, and the jingle already playing
  // must go on.
  EXPECT_EQ(log.errors, (std::vector<std::string>{"Stop()을 _dummy에서 호출했습니다."}));
  EXPECT_EQ(Sounding(jingle(E_Jingle::game_clear)), 1);
}

}  // namespace
