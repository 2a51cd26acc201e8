/*
 * Chooses a time step for each live component: animators and particle systems pick scaled or
 * unscaled time themselves, while legacy Animation components get the scaled step. OnAnimate
 * passes the frame's two deltas to Advance, which does the work.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
  // With no current runtime there is no system list to leave.
  if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveSystem(this);
}

void AnimationSystem::OnAnimate() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

void AnimationSystem::Advance(float scaledDelta, float unscaledDelta) {
  Animator::live().ForEach([&](Animator& a) { a.Advance(a.unscaledTime() ? unscaledDelta : scaledDelta); });
  Animation::live().ForEach([&](Animation& a) { a.Advance(scaledDelta); });
  ParticleSystem::live().ForEach(
      [&](ParticleSystem& ps) { ps.Advance(ps.main().useUnscaledTime ? unscaledDelta : scaledDelta); },
      [](const ParticleSystem& ps, int stage) { ps.Prefetch(stage); });
}

}  // namespace engine
