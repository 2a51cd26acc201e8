/*
 * Draws one sprite per live particle, in list order. The system is looked up on the same object
 * and kept in system_; each particle's size, rotation and position then become an affine matrix
 * for DrawSprite.
 */
#include "engine/anim/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943f;

// world = outer(inner(local))
Transform::Affine Compose(const Transform::Affine& outer, const Transform::Affine& inner) {
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.tx + outer.c * inner.ty + outer.tx,
          outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

}  // namespace

void ParticleSystemRenderer::Render(RenderContext& context) {
  ParticleSystem* ps = system_.get();
  if (ps == nullptr) {
    ps = GetComponent<ParticleSystem>();
    system_ = ps;
  }
  if (ps == nullptr || !sprite_ || ps->particleCount() == 0) return;
  const float width = sprite_.size().x;
  if (width <= 0.0f) return;
  const bool local = ps->simulationSpace() == ParticleSystem::SimulationSpace::Local;
  const Transform::Affine& world = transform()->worldMatrix();
  for (const ParticleSystem::Particle& p : ps->particles()) {
    // The particle's size is its drawn width: size 20 with a sprite 40 wide gives 0.5, and the
    // height shrinks by the same factor.
    const float scale = p.size / width;
    const float rad = p.rotation * kDegToRad;
    const float c = std::cos(rad) * scale;
    const float s = std::sin(rad) * scale;
    const Transform::Affine m{c, s, -s, c, p.position.x, p.position.y};
    // World-space particles took the object's matrix when they spawned; composing it again would
    // apply it twice.
    context.DrawSprite(sprite_, local ? Compose(world, m) : m, p.color, blendMode());
  }
}

}  // namespace engine
