#pragma once
#include "engine/core/System.h"

namespace engine {

// Advances every enabled Animator, then every legacy Animation, then every
// ParticleSystem, in OnAnimate. Register it after the TweenSystem:
//   rt.AddSystem(&animation, AnimationSystem::kOrder);
// Components register themselves while enabled and active, so they may be
// made before or after the system.
class AnimationSystem : public System {
 public:
  static constexpr int kOrder = 110;

  AnimationSystem() = default;
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void OnAnimate() override;
  // One pass with explicit time steps.
  void Advance(float scaledDelta, float unscaledDelta);
};

}  // namespace engine
