#pragma once
#include "engine/core/Ref.h"
#include "game/audio/BGMPlayer.h"
#include "game/audio/JinglePlayer.h"
#include "game/audio/SFXPlayer.h"
#include "game/audio/SoundPlayerBase.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// Owns one player of each kind, all on its own object, and applies the
// player's music and effect switches. Every screen plays its sounds through
// bgm(), jingle() and sfx().
//
// The clip arrays are bound before the manager wakes (the root scene's
// template sets them); each player receives its array when it is made.
class SoundManager : public SingletonForSceneObject<SoundManager> {
 public:
  AudioClipArray arrBGM;
  AudioClipArray arrJingle;
  AudioClipArray arrSFX;

  void VellmoraAwake() override;
  // Start-up: mutes music and effects as the stored switches say. Jingles
  // follow neither switch.
  void Initialize();

  // Each makes its player first if it is missing.
  BGMPlayer* bgm();
  JinglePlayer* jingle();
  SFXPlayer* sfx();

  // Rebinds the three arrays and hands them to the players already made, for
  // clips that arrive after the manager woke.
  void SetAudioClips(const AudioClipArray& arrBGM_, const AudioClipArray& arrJingle_,
                     const AudioClipArray& arrSFX_);

 private:
  void CreateBGMPlayer();
  void CreateJinglePlayer();
  void CreateSFXPlayer();

  engine::Ref<BGMPlayer> _bgm;
  engine::Ref<JinglePlayer> _jingle;
  engine::Ref<SFXPlayer> _sfx;
};

}  // namespace Vellmora
