/*
 * Checks the effect player, which sends one-shots and repeating effects to two separate sound
 * players. An effect asked for several times in a frame gets one voice, and the record behind that
 * limit is emptied as frames pass. Repeating effects start a new voice for each pass until they
 * are stopped. Most tests count the voices started in the null mixer, where clip i lasts 8 + i
 * frames. The last test covers the key type that compares and hashes effects.
 */
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/audio/SFXCompareKey.h"
#include "game/audio/SFXPlayer.h"
#include "game/audio/SoundFixture.h"

namespace {

using Vellmora::E_SFX;
using Vellmora::SFXPlayer;

// Leaves a woken manager and its effect player ready; both pointers are borrowed.
class SFXPlayerTest : public gametest::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    manager_ = MakeManager();
    effects_ = manager_->sfx();
  }

  Vellmora::SoundManager* manager_ = nullptr;
  SFXPlayer* effects_ = nullptr;
};

// Asks for an effect from its own Update, as game code does.
class EveryFrame : public engine::Behaviour {
 public:
  void Update() override { Vellmora::SoundManager::Instance()->sfx()->Play(effect); }
  E_SFX effect = E_SFX::brick_hit;
};

TEST_F(SFXPlayerTest, AnEffectSoundsAtMostOncePerFrame) {
  struct Case {
    const char* name;
    std::vector<std::vector<E_SFX>> frames;  // the calls of each frame
    int voices;
  };
  const Case cases[] = {
      {"same effect twice in a frame", {{E_SFX::button, E_SFX::button}}, 1},
      {"same effect in two frames", {{E_SFX::button}, {E_SFX::button}}, 2},
      {"two effects in a frame", {{E_SFX::button, E_SFX::brick_hit}}, 2},
      {"a burst then one more",
       {{E_SFX::brick_hit, E_SFX::brick_hit, E_SFX::brick_hit}, {E_SFX::brick_hit}},
       2},
  };
  for (const Case& c : cases) {
    // Voices add up over the cases, so each case is measured from its own starting count.
    const int before = Started();
    for (const auto& calls : c.frames) {
      for (E_SFX e : calls) effects_->Play(e);
      // Ends the frame only after all its calls. The burst case thus gives one voice for three
      // calls, then one more in the next frame: 2.
      Step();
    }
    EXPECT_EQ(Started() - before, c.voices) << c.name;
    // A leftover entry would block the same effect in the next frame.
    EXPECT_TRUE(effects_->listSFXPlaying().empty()) << c.name;
  }
}

TEST_F(SFXPlayerTest, CallsFromUpdateInConsecutiveFramesEachSound) {
  engine::GameObject::Create("hitter")->AddComponent<EveryFrame>();
  // Five frames run five Updates. The record must be emptied between them, or fewer than five
  // voices would start.
  Step(5);
  EXPECT_EQ(Started(), 5);
  EXPECT_EQ(effects_->lastPlayed(), E_SFX::brick_hit);
}

TEST_F(SFXPlayerTest, OneShotsOverlapOnTheOneShotSource) {
  effects_->Play(E_SFX::boss_die);
  // Every effect clip lasts at least 8 frames, so the first voice still sounds when the second
  // starts.
  Step(2);
  effects_->Play(E_SFX::boss_die);
  EXPECT_EQ(Sounding(sfx(E_SFX::boss_die)), 2);
  EXPECT_EQ(effects_->soundPlayer()->audioSource()->soundingCount(), 2);
  EXPECT_EQ(effects_->soundPlayerLoop()->audioSource()->soundingCount(), 0);
}

TEST_F(SFXPlayerTest, MutedEffectsPlayNothingAndBothPlayersFollowTheSwitch) {
  effects_->set_mute(true);
  EXPECT_TRUE(effects_->mute());
  EXPECT_TRUE(effects_->soundPlayer()->mute());
  EXPECT_TRUE(effects_->soundPlayerLoop()->mute());
  EXPECT_TRUE(effects_->soundPlayer()->audioSource()->mute());
  EXPECT_TRUE(effects_->soundPlayerLoop()->audioSource()->mute());
  effects_->Play(E_SFX::button);
  effects_->PlayLoop(E_SFX::skill_stop);
  Step(40);
  EXPECT_EQ(Started(), 0);
  // A repeat asked for while muted is dropped, not kept for later; one that was already running
  // behaves differently and goes on.
  EXPECT_FALSE(effects_->soundPlayerLoop()->IsLooping(E_SFX::skill_stop));
}

// The skill_stop clip lasts 24 frames: one pass every 24 frames.
TEST_F(SFXPlayerTest, ARepeatingEffectStartsOnceAndStopsAfterItsPass) {
  // Follows the fixture's clip lengths: 8 + 16 = 24 frames.
  const int length = 8 + static_cast<int>(E_SFX::skill_stop);
  effects_->PlayLoop(E_SFX::skill_stop);
  effects_->PlayLoop(E_SFX::skill_stop);
  EXPECT_EQ(Started(), 1);
  Step(3 * length);
  // One voice at the call and one at each of frames 24, 48 and 72 make 4; the second PlayLoop
  // added none.
  EXPECT_EQ(Started(), 4);
  EXPECT_EQ(Sounding(sfx(E_SFX::skill_stop)), 1);

  // Stops the repeat 12 frames into the fourth pass, so that a cut-off pass would be noticed.
  Step(length / 2);
  effects_->StopLoop(E_SFX::skill_stop);
  EXPECT_EQ(Sounding(sfx(E_SFX::skill_stop)), 1) << "the pass under way plays on";
  // The pass has 12 frames left; 24 are stepped, enough to show that no fifth pass follows.
  Step(length);
  EXPECT_EQ(Sounding(sfx(E_SFX::skill_stop)), 0);
  EXPECT_EQ(Started(), 4);

  effects_->PlayLoop(E_SFX::skill_stop);
  EXPECT_EQ(Started(), 5);
  EXPECT_TRUE(effects_->soundPlayerLoop()->IsLooping(E_SFX::skill_stop));
}

TEST_F(SFXPlayerTest, ARepeatingEffectGoesOnSilentlyWhileMuted) {
  const int length = 8 + static_cast<int>(E_SFX::skill_rock);
  effects_->PlayLoop(E_SFX::skill_rock);
  effects_->set_mute(true);
  Step(2 * length);
  // The first pass plus two repeats: muting does not hold up the cycle.
  EXPECT_EQ(Started(), 3);
  // Voice ids run from 1 to the number started. Find can return null, so each result is tested
  // before use.
  for (engine::AudioMixer::VoiceId id = 1; id <= mixer_->startedCount(); ++id) {
    const auto* v = mixer_->Find(id);
    if (v != nullptr && v->sounding) {
      EXPECT_EQ(v->volume, 0.0f);
    }
  }
  effects_->StopLoop(E_SFX::skill_rock);
  Step(2 * length);
  EXPECT_EQ(Started(), 3);
}

TEST_F(SFXPlayerTest, AMissingClipPlaysNothing) {
  manager_->SetAudioClips(manager_->arrBGM, manager_->arrJingle, {sfx(E_SFX::boss_die)});
  effects_->Play(E_SFX::button);
  effects_->PlayLoop(E_SFX::button);
  Step(30);
  EXPECT_EQ(Started(), 0);
  effects_->Play(E_SFX::boss_die);
  // The one clip still bound plays, so the silence before came from the missing clip and not from
  // a broken list.
  EXPECT_EQ(Started(), 1);
}

TEST(SFXCompareKeyTest, KeysCompareAndHashByValue) {
  // One object serves both purposes: called with two effects it compares them, with one it hashes.
  const Vellmora::SFXCompareKey key;
  EXPECT_TRUE(key(E_SFX::drum, E_SFX::drum));
  EXPECT_FALSE(key(E_SFX::drum, E_SFX::button));
  EXPECT_EQ(key(E_SFX::drum), key(static_cast<E_SFX>(5)));
  // The key type is passed as hash and as equality. The repeated boss_die merges, which leaves 2
  // entries.
  std::unordered_set<E_SFX, Vellmora::SFXCompareKey, Vellmora::SFXCompareKey> set{
      E_SFX::NONE, E_SFX::boss_die, E_SFX::boss_die};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(set.count(E_SFX::NONE), 1u);
}

}  // namespace
