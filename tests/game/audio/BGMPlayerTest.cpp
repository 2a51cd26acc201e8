/*
 * Steps the music player through fades, track changes, stops, mutes and pauses, frame by frame,
 * and reads the results from its audio source and the null mixer. Play and Stop set the player's
 * target, and the volume then moves by a tenth per fade tick, the first step being taken inside
 * the call. A change of track uses one source: the old clip fades out, then the waiting clip takes
 * its place and fades in. Timing is counted in frames, so the expected values rest on the
 * fixture's 13-frame tick.
 */
#include <gtest/gtest.h>

#include "game/audio/BGMPlayer.h"
#include "game/audio/BGMPlayerEditor.h"
#include "game/audio/SoundFixture.h"
#include "game/save/PrefsManager.h"

namespace {

using Vellmora::BGMPlayer;
using Vellmora::E_BGM;
using Vellmora::PrefsManager;

// Gives each test a woken manager with its clips bound. The three raw pointers own nothing.
class BGMPlayerTest : public gametest::SoundFixture {
 protected:
  // The base SetUp must run first: it makes the mixer, the audio system and the clips that
  // MakeManager binds.
  void SetUp() override {
    SoundFixture::SetUp();
    manager_ = MakeManager();
    music_ = manager_->bgm();
    source_ = music_->soundPlayer()->audioSource();
  }

  // Plays track and lets its fade-in finish.
  void PlayedInFull(E_BGM track) {
    music_->Play(track);
    // From silence the fade is over after ten ticks. The eleventh covers a Play that first has to
    // fade out a track at volume 0.1.
    Step(11 * kTick);
    // ASSERT needs a void function and leaves only this helper when it fails; the calling test
    // goes on.
    ASSERT_EQ(source_->volume(), 1.0f);
    ASSERT_FALSE(music_->soundPlayer()->bAudioClipFading());
  }
  // Steps one frame at a time until pred holds; the frames it took, or -1.
  template <typename Pred>
  int FramesUntil(Pred pred, int limit = 400) {
    // The condition is tested before the first step, so 0 means it already held. The limit ends a
    // wait that would otherwise never finish.
    for (int f = 0; f <= limit; ++f) {
      if (pred()) return f;
      Step();
    }
    return -1;
  }

  Vellmora::SoundManager* manager_ = nullptr;
  BGMPlayer* music_ = nullptr;
  engine::AudioSource* source_ = nullptr;
};

TEST_F(BGMPlayerTest, FadeInRaisesTheVolumeByATenthEveryTick) {
  music_->Play(E_BGM::bgm_lobby);
  EXPECT_EQ(source_->clip(), bgm(E_BGM::bgm_lobby));
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_TRUE(source_->loop());
  // The first step is taken at once; each later one a tick after the last.
  for (int step = 1; step <= 10; ++step) {
    EXPECT_NEAR(source_->volume(), 0.1f * static_cast<float>(step), 1e-5f) << "step " << step;
    EXPECT_TRUE(music_->soundPlayer()->bAudioClipFading()) << "step " << step;
    // Twelve frames last 0.094 s, short of the 0.1 s tick, so the volume must not have moved. The
    // thirteenth frame reaches 0.102 s and brings the next step.
    Step(kTick - 1);
    EXPECT_NEAR(source_->volume(), 0.1f * static_cast<float>(step), 1e-5f) << "just before step " << step + 1;
    Step(1);
  }
  // Compared exactly, since the fade has to end on 1 itself and not on a sum of rounded tenths.
  EXPECT_EQ(source_->volume(), 1.0f);
  EXPECT_FALSE(music_->soundPlayer()->bAudioClipFading());
  EXPECT_EQ(Sounding(bgm(E_BGM::bgm_lobby)), 1);
}

TEST_F(BGMPlayerTest, ANewTrackFadesTheOldOneOutThenFadesItselfIn) {
  PlayedInFull(E_BGM::bgm_lobby);
  music_->Play(E_BGM::bgm_stage_mode);
  EXPECT_EQ(music_->nowPlaying(), E_BGM::bgm_stage_mode);
  EXPECT_EQ(music_->soundPlayer()->clipNextBgm(), bgm(E_BGM::bgm_stage_mode));
  for (int step = 1; step <= 9; ++step) {
    // The first step down is taken in Play, so step 1 reads 0.9 and step 9 reads 0.1.
    EXPECT_NEAR(source_->volume(), 1.0f - 0.1f * static_cast<float>(step), 1e-5f) << "step " << step;
    EXPECT_EQ(source_->clip(), bgm(E_BGM::bgm_lobby));
    Step(kTick);
  }
  // The lobby track is silent after about a second and gives way to the next.
  const int out = FramesUntil([&] { return source_->clip() == bgm(E_BGM::bgm_stage_mode); });
  EXPECT_GE(out, 0);
  // Nine ticks have passed since Play. The swap may come at once or up to two ticks later, so only
  // a bound is checked.
  EXPECT_LE(out, 2 * kTick);
  EXPECT_EQ(Sounding(bgm(E_BGM::bgm_lobby)), 0);
  EXPECT_EQ(music_->soundPlayer()->clipNextBgm(), nullptr);
  EXPECT_NEAR(source_->volume(), 0.1f, 1e-5f);
  // And the stage track comes up over about a second.
  const int in = FramesUntil([&] { return !music_->soundPlayer()->bAudioClipFading(); });
  // Ten ticks although the volume starts at 0.1: nine raise it to 1.0, and the fading flag clears
  // one tick after that.
  EXPECT_EQ(in, 10 * kTick);
  EXPECT_EQ(source_->volume(), 1.0f);
  EXPECT_EQ(Sounding(bgm(E_BGM::bgm_stage_mode)), 1);
}

TEST_F(BGMPlayerTest, PlayingTheSameTrackDuringItsFadeInFadesItOutAndInAgain) {
  music_->Play(E_BGM::bgm_lobby);
  // One step at once and four more after 52 frames give 0.5.
  Step(4 * kTick);
  const float reached = source_->volume();
  ASSERT_NEAR(reached, 0.5f, 1e-5f);
  music_->Play(E_BGM::bgm_lobby);
  // The fade-in stopped: the volume only goes down from where it was.
  EXPECT_NEAR(source_->volume(), reached - 0.1f, 1e-5f);
  Step(kTick);
  EXPECT_NEAR(source_->volume(), reached - 0.2f, 1e-5f);
  // The clip stays the same, so it cannot mark the restart. Volume alone would also match the tail
  // of the fade-out, hence the added check that playback is within two frames of the clip's start.
  const int restarted =
      FramesUntil([&] { return source_->time() < 2.0f / 128.0f && source_->volume() < 0.15f; });
  EXPECT_GT(restarted, 0);
  EXPECT_EQ(source_->clip(), bgm(E_BGM::bgm_lobby));
  EXPECT_TRUE(source_->isPlaying());
  // Nine ticks, not ten, because this waits for the volume and not for the fading flag: 0.1 plus
  // nine tenths.
  EXPECT_EQ(FramesUntil([&] { return source_->volume() == 1.0f; }), 9 * kTick);
}

TEST_F(BGMPlayerTest, StopForgetsTheTrackAndFadesOutToSilence) {
  PlayedInFull(E_BGM::bgm_lobby);
  music_->Stop();
  // The track is forgotten at once, while its sound still has the whole fade-out to go.
  EXPECT_EQ(music_->nowPlaying(), E_BGM::NONE);
  Step(9 * kTick);
  EXPECT_TRUE(source_->isPlaying());
  const int stopped = FramesUntil([&] { return !source_->isPlaying(); });
  EXPECT_GT(stopped, 0);
  EXPECT_LE(stopped, 2 * kTick);
  EXPECT_EQ(source_->volume(), 0.0f);
  // A further 260 frames show that nothing restarts the source later.
  Step(20 * kTick);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(BGMPlayerTest, StopDuringASwitchCancelsTheNextTrack) {
  PlayedInFull(E_BGM::bgm_lobby);
  music_->Play(E_BGM::bgm_boss_dungeon);
  // Three ticks in, the lobby track is at about 0.6 and the boss track is still waiting for its
  // turn.
  Step(3 * kTick);
  music_->Stop();
  Step(30 * kTick);
  EXPECT_FALSE(source_->isPlaying());
  // The source still holds the old clip, so the waiting track never reached it.
  EXPECT_EQ(source_->clip(), bgm(E_BGM::bgm_lobby));
  EXPECT_EQ(Sounding(bgm(E_BGM::bgm_boss_dungeon)), 0);
}

TEST_F(BGMPlayerTest, WithMusicSwitchedOffPlayOnlyRemembersAndSwitchingOnStartsTheTrack) {
  PrefsManager::SetInt(PrefsManager::SOUND_BGM, 0);
  // Initialize is what carries the stored 0 over to the player's mute state.
  manager_->Initialize();
  ASSERT_TRUE(music_->mute());
  const int before = Started();
  music_->Play(E_BGM::bgm_lobby);
  Step(3 * kTick);
  EXPECT_EQ(Started(), before);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(music_->nowPlaying(), E_BGM::bgm_lobby);

  // Unmuting starts the remembered track in the same call, first fade step included, so no frame
  // is needed before the checks.
  music_->set_mute(false);
  EXPECT_EQ(source_->clip(), bgm(E_BGM::bgm_lobby));
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FALSE(source_->mute());
  EXPECT_NEAR(source_->volume(), 0.1f, 1e-5f);
  EXPECT_TRUE(music_->soundPlayer()->bAudioClipFading());
}

TEST_F(BGMPlayerTest, MutingStopsAtOnceAndUnmutingRestartsTheRememberedTrackFromItsStart) {
  PlayedInFull(E_BGM::bgm_stage_mode);
  Step(40);
  music_->set_mute(true);
  // No frame has passed since the mute: unlike Stop, it does not fade.
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->mute());
  music_->set_mute(false);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(source_->clip(), bgm(E_BGM::bgm_stage_mode));
  // Exact zero holds because no frame is stepped after unmuting; a resumed track would stand well
  // past its start.
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_NEAR(source_->volume(), 0.1f, 1e-5f);
}

TEST_F(BGMPlayerTest, SettingTheSameMuteStateChangesNothing) {
  PlayedInFull(E_BGM::bgm_lobby);
  Step(40);
  // Playback is far from the start here, so a needless restart would show as a time of 0.
  const float time = source_->time();
  const int started = Started();
  music_->set_mute(false);
  EXPECT_EQ(source_->time(), time);
  EXPECT_EQ(source_->volume(), 1.0f);
  EXPECT_EQ(Started(), started);
}

TEST_F(BGMPlayerTest, UnmutingWithNoTrackRememberedStaysSilent) {
  music_->set_mute(true);
  // With a track remembered, unmuting would start it; NONE makes sure there is none.
  music_->Play(E_BGM::NONE);
  music_->set_mute(false);
  Step(3 * kTick);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(Started(), 0);
}

TEST_F(BGMPlayerTest, PauseAndResumeKeepThePlayersOwnSwitch) {
  struct Case {
    bool mutedBefore;
    bool mutedWhilePaused;
    bool mutedAfterResume;
    bool playingAfterResume;
  };
  // Unmuted before: Pause mutes, and Resume unmutes and restarts the track. Muted before: Resume
  // must leave the mute in place, so nothing plays.
  const Case cases[] = {
      {false, true, false, true},
      {true, true, true, false},
  };
  for (const Case& c : cases) {
    // A muted Play starts nothing, so the mute has to be off before PlayedInFull.
    music_->set_mute(false);
    PlayedInFull(E_BGM::bgm_lobby);
    music_->set_mute(c.mutedBefore);
    music_->Pause();
    EXPECT_EQ(music_->mute(), c.mutedWhilePaused) << "muted before " << c.mutedBefore;
    EXPECT_FALSE(source_->isPlaying());
    Step(20);
    music_->Resume();
    EXPECT_EQ(music_->mute(), c.mutedAfterResume) << "muted before " << c.mutedBefore;
    EXPECT_EQ(source_->isPlaying(), c.playingAfterResume) << "muted before " << c.mutedBefore;
    if (c.playingAfterResume) {
      // Back from the beginning, fading in.
      EXPECT_EQ(source_->time(), 0.0f);
      EXPECT_NEAR(source_->volume(), 0.1f, 1e-5f);
    }
  }
}

TEST_F(BGMPlayerTest, AMissingClipPlaysNothing) {
  // All three clip lists become empty, so the lobby track has no clip to find.
  manager_->SetAudioClips({}, {}, {});
  music_->Play(E_BGM::bgm_lobby);
  Step(12 * kTick);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(Started(), 0);
}

}  // namespace
