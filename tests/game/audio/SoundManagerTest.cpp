/*
 * Checks how the sound manager makes its three players, hands them clips and applies the stored
 * sound switches. Waking creates the players as components of the manager's own object, and the
 * accessors return them, making one again if it is gone. Clips reach the players from the
 * manager's arrays, or later through SetAudioClips. Initialize reads the switches and mutes music
 * and effects to match.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "game/audio/BGMPlayer.h"
#include "game/audio/JinglePlayer.h"
#include "game/audio/SFXPlayer.h"
#include "game/audio/SoundFixture.h"
#include "game/audio/SoundManager.h"
#include "game/save/PrefsManager.h"

namespace {

using Vellmora::PrefsManager;
using Vellmora::SoundManager;

// Makes no manager in SetUp, because some tests need one that woke without clips.
class SoundManagerTest : public gametest::SoundFixture {};

// Position of the first component that is a T or derives from it, or -1 if there is none.
template <typename T>
int IndexOf(const engine::GameObject& go) {
  for (std::size_t i = 0; i < go.componentCount(); ++i) {
    if (dynamic_cast<T*>(go.componentAt(i)) != nullptr) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(SoundManagerTest, WakingMakesMusicJingleAndEffectPlayersInOrderWithTheirClips) {
  SoundManager* manager = MakeManager();
  const engine::GameObject& go = *manager->gameObject();
  const int music = IndexOf<Vellmora::BGMPlayer>(go);
  const int jingle = IndexOf<Vellmora::JinglePlayer>(go);
  const int effects = IndexOf<Vellmora::SFXPlayer>(go);
  // Checking music alone is enough: with music at 0 or more, a missing player's -1 would fail one
  // of the two comparisons below.
  ASSERT_GE(music, 0);
  EXPECT_LT(music, jingle);
  EXPECT_LT(jingle, effects);

  EXPECT_EQ(manager->bgm()->soundPlayer()->audioClipList(), manager->arrBGM);
  EXPECT_EQ(manager->jingle()->audioClipList(), manager->arrJingle);
  EXPECT_EQ(manager->sfx()->soundPlayer()->audioClipList(), manager->arrSFX);
  // Both effect players get the same list, so an effect can be played once or repeated.
  EXPECT_EQ(manager->sfx()->soundPlayerLoop()->audioClipList(), manager->arrSFX);
  EXPECT_FALSE(manager->bgm()->mute());
  EXPECT_FALSE(manager->sfx()->mute());
  // Nothing more is made by reading the players.
  const std::size_t components = go.componentCount();
  manager->bgm();
  manager->jingle();
  manager->sfx();
  EXPECT_EQ(go.componentCount(), components);
}

TEST_F(SoundManagerTest, InitializeAppliesTheStoredSwitches) {
  struct Case {
    std::optional<int> soundBgm;
    std::optional<int> soundSfx;
    bool musicMuted;
    bool effectsMuted;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, false, false},
      {1, 1, false, false},
      {0, 1, true, false},
      {1, 0, false, true},
      {0, 0, true, true},
      {7, -1, false, false},  // only 0 means off
  };
  for (const Case& c : cases) {
    // Both keys are removed first, or a case with no stored value would read the one left by the
    // case before.
    PrefsManager::DeleteKey(PrefsManager::SOUND_BGM);
    PrefsManager::DeleteKey(PrefsManager::SOUND_SFX);
    if (c.soundBgm) PrefsManager::SetInt(PrefsManager::SOUND_BGM, *c.soundBgm);
    if (c.soundSfx) PrefsManager::SetInt(PrefsManager::SOUND_SFX, *c.soundSfx);
    // No clips are bound here; the switches can be checked without them.
    SoundManager* manager = SoundManager::Instance();
    manager->Initialize();
    // On failure, -99 in the message stands for a key that was not stored.
    EXPECT_EQ(manager->bgm()->mute(), c.musicMuted) << c.soundBgm.value_or(-99);
    EXPECT_EQ(manager->sfx()->mute(), c.effectsMuted) << c.soundSfx.value_or(-99);
    EXPECT_FALSE(manager->jingle()->mute());
  }
}

TEST_F(SoundManagerTest, AMissingPlayerIsMadeAgainWithTheBoundClips) {
  SoundManager* manager = MakeManager();
  // Destroyed on the spot, so the accessor on the next line already finds the player missing.
  engine::DestroyImmediate(manager->jingle());
  Vellmora::JinglePlayer* again = manager->jingle();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->audioClipList(), manager->arrJingle);
  // Playing shows that the new player is usable, not merely present.
  again->Play(Vellmora::E_Jingle::game_fail);
  EXPECT_EQ(Sounding(jingle(Vellmora::E_Jingle::game_fail)), 1);
}

TEST_F(SoundManagerTest, ClipsBoundAfterWakingReachThePlayers) {
  SoundManager* manager = SoundManager::Instance();
  manager->sfx()->Play(Vellmora::E_SFX::button);
  // The manager has no clips yet, so the request starts no voice.
  EXPECT_EQ(Started(), 0);
  manager->SetAudioClips(Handles(bgmClips_), Handles(jingleClips_), Handles(sfxClips_));
  // Moves to a new frame, so the limit of one voice per effect and frame cannot bear on the second
  // button call.
  Step();
  manager->sfx()->Play(Vellmora::E_SFX::button);
  manager->bgm()->Play(Vellmora::E_BGM::bgm_lobby);
  manager->jingle()->Play(Vellmora::E_Jingle::game_clear);
  EXPECT_EQ(Sounding(sfx(Vellmora::E_SFX::button)), 1);
  // Music counts as sounding from its first fade step, so no frame has to pass.
  EXPECT_EQ(Sounding(bgm(Vellmora::E_BGM::bgm_lobby)), 1);
  EXPECT_EQ(Sounding(jingle(Vellmora::E_Jingle::game_clear)), 1);
}

}  // namespace
