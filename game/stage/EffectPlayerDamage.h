#pragma once
#include "engine/core/Ref.h"
#include "game/stage/EffectWaiting.h"

namespace engine {
class ParticleSystem;
}

namespace Vellmora {

// The burst at the thrower when it loses a hit point; also the base of the
// other one-shot particle effects.
class EffectPlayerDamage : public EffectWaiting {
 public:
  engine::Ref<engine::ParticleSystem> particle;

  void Play();
};

}  // namespace Vellmora
