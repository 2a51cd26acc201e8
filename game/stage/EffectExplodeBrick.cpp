#include "game/stage/EffectExplodeBrick.h"

#include "engine/anim/ParticleSystem.h"

namespace Vellmora {

void EffectExplodeBrick::Play(engine::Color color_) {
  EffectPlayerDamage::Play();
  // Emission happens when the system advances, so the colour still reaches this burst.
  if (engine::ParticleSystem* ps = particle.get()) ps->set_startColor(color_);
}

}  // namespace Vellmora
