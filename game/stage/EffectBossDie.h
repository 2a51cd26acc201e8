#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/stage/EffectPlayerDamage.h"

namespace engine {
class ParticleSystem;
}

namespace Vellmora {

// The boss bursting, its ghost rising in the boss's colour.
class EffectBossDie : public EffectPlayerDamage {
 public:
  engine::Ref<engine::ParticleSystem> psGhost;

  void Play(engine::Color color_);
};

}  // namespace Vellmora
