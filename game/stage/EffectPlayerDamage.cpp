/*
 * Hands its particle system to PlayParticleAndHide, as a plain pointer.
 */
#include "game/stage/EffectPlayerDamage.h"

#include "engine/anim/ParticleSystem.h"

namespace Vellmora {

void EffectPlayerDamage::Play() { PlayParticleAndHide(particle.get()); }

}  // namespace Vellmora
