/*
 * Starts the inherited burst, then tints the ghost's particles with the given colour if there is a
 * ghost.
 */
#include "game/stage/EffectBossDie.h"

#include "engine/anim/ParticleSystem.h"

namespace Vellmora {

void EffectBossDie::Play(engine::Color color_) {
  EffectPlayerDamage::Play();
  if (engine::ParticleSystem* ps = psGhost.get()) ps->set_startColor(color_);
}

}  // namespace Vellmora
