#pragma once
#include "engine/core/Behaviour.h"
#include "game/audio/E_SFX.h"

namespace Vellmora {

// The sound-effect player. So far it only remembers the last effect asked for.
class SFXPlayer : public engine::Behaviour {
 public:
  void Play(E_SFX eSFX_) { _eLastPlayed = eSFX_; }
  E_SFX lastPlayed() const { return _eLastPlayed; }

 private:
  E_SFX _eLastPlayed = E_SFX::NONE;
};

}  // namespace Vellmora
