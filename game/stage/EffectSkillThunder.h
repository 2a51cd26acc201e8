#pragma once
#include "engine/core/Ref.h"
#include "game/stage/EffectWaiting.h"

namespace engine {
class ParticleSystem;
}

namespace Vellmora {

// The lightning on a brick struck by the thunder skill; shown for one second.
class EffectSkillThunder : public EffectWaiting {
 public:
  engine::Ref<engine::ParticleSystem> particle;

  static constexpr float SHOW_SECONDS = 1.0f;

  void Play();
};

}  // namespace Vellmora
