/*
 * Plays the hit spark once and hides the effect when its particles are gone.
 */
#include "game/stage/EffectBallHit.h"

#include "engine/anim/ParticleSystem.h"

namespace Vellmora {

void EffectBallHit::Play() { PlayParticleAndHide(particle.get()); }

}  // namespace Vellmora
