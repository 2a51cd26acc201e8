/*
 * Turns a ParticleRecipe into a configured engine particle system. AddTo makes the child, names
 * and turns it, then leaves the rest to Apply, which also works alone on a system the caller has
 * already placed. Apply writes the emission, shape and lifetime modules first and the renderer
 * last, with its sprite taken from the shared EffectPictures atlas.
 */
#include "content/stage/effects/ParticleRecipe.h"

#include "content/stage/effects/EffectPictures.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/GameObject.h"

namespace Vellmora::content {

engine::ParticleSystem* ParticleRecipe::AddTo(engine::GameObject& parent) const {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  go->transform()->set_localRotationZ(coneTurn);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  Apply(*ps);
  return ps;
}

void ParticleRecipe::Apply(engine::ParticleSystem& ps) const {
  auto& main = ps.main();
  main.duration = duration;
  main.loop = loop;
  main.startLifetime = lifetime;
  main.startSpeed = speed;
  main.startSize = size;
  main.startRotation = rotation;
  main.startColor = color;
  main.gravity = gravity;
  main.drag = drag;
  main.playOnAwake = true;
  main.maxParticles = 200;
  main.simulationSpace = world ? engine::ParticleSystem::SimulationSpace::World
                               : engine::ParticleSystem::SimulationSpace::Local;
  auto& emission = ps.emission();
  emission.rateOverTime = rate;
  emission.bursts.clear();
  // A zero maximum means no burst at all, as the looping trails use it.
  if (burst.max > 0.0f) emission.bursts.push_back({0.0f, burst});
  auto& sh = ps.shape();
  sh.shapeType = shape;
  sh.radius = radius;
  sh.angle = coneAngle;
  sh.randomDirection = randomDirection;
  if (spin.min != 0.0f || spin.max != 0.0f) {
    ps.rotationOverLifetime().enabled = true;
    ps.rotationOverLifetime().angularVelocity = spin;
  }
  ps.sizeOverLifetime().enabled = true;
  ps.sizeOverLifetime().size = engine::AnimationCurve::Linear(0.0f, sizeStart, 1.0f, sizeEnd);
  ps.colorOverLifetime().enabled = true;
  // The keys run over life from 0 to 1 and multiply the start colour, so the tint survives the
  // fade. With fadeFrom 0.6, a particle living 1 s is full until 0.6 s and clear at 1 s. Keep
  // fadeFrom between 0 and 1 so the keys stay in order.
  ps.colorOverLifetime().color = {{0.0f, engine::Color::white()},
                                  {fadeFrom, engine::Color::white()},
                                  {1.0f, engine::Color(1.0f, 1.0f, 1.0f, 0.0f)}};
  auto* renderer = ps.GetComponent<engine::ParticleSystemRenderer>();
  if (renderer == nullptr) renderer = ps.gameObject()->AddComponent<engine::ParticleSystemRenderer>();
  renderer->set_sprite(EffectPictures::Get().Sprite(picture));
  renderer->set_blendMode(additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha);
  renderer->set_sortingOrder(sortingOrder);
}

}  // namespace Vellmora::content
