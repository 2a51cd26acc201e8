/*
 * Gives the strike's particles fresh random noise and restarts them, then starts the hide delay,
 * which is set even when there is no particle system.
 */
#include "game/stage/EffectSkillThunder.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Vellmora {

void EffectSkillThunder::Play() {
  if (engine::ParticleSystem* ps = particle.get()) {
    // Every strike crackles differently.
    ps->set_noiseStrength(engine::Random::Range(10.0f, 15.0f));
    ps->set_noiseFrequency(engine::Random::Range(1.0f, 30.0f));
    ps->gameObject()->SetActive(true);
    ps->Play();
  }
  HideAfter(SHOW_SECONDS);
}

}  // namespace Vellmora
