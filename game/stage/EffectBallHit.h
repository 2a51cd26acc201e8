#pragma once
#include "engine/core/Ref.h"
#include "game/stage/EffectWaiting.h"

namespace engine {
class ParticleSystem;
}

namespace Vellmora {

// The spark where a ball or the rock meets a brick.
class EffectBallHit : public EffectWaiting {
 public:
  engine::Ref<engine::ParticleSystem> particle;

  void Play();
};

}  // namespace Vellmora
