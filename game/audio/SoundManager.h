#pragma once
#include "engine/core/Ref.h"
#include "game/audio/BGMPlayer.h"
#include "game/audio/SFXPlayer.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// Owns the players of music and effects; every Part plays sounds through it.
// The jingle player and the players' switches come with the sound work.
class SoundManager : public SingletonForSceneObject<SoundManager> {
 public:
  void VellmoraAwake() override;

  // Each makes its player first if it is missing.
  BGMPlayer* bgm();
  SFXPlayer* sfx();

 private:
  engine::Ref<BGMPlayer> _bgm;
  engine::Ref<SFXPlayer> _sfx;
};

}  // namespace Vellmora
