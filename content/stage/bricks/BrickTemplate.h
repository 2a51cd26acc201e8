#pragma once
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {
class AnimationClip;
class GameObject;
}  // namespace engine

namespace Vellmora::content {

// The brick: a walking creature (its frames come from the look the brick is
// spawned with) standing on a shadow, its hit points on its body and a gauge
// under its feet, and the hit collider tagged "Hitable" on layer 9. The hit
// animation squashes the figure and flashes it white; the walk swaps the
// frames and bobs.
class BrickTemplate {
 public:
  static constexpr int WALK_FRAMES = 2;
  static constexpr float HIT_WIDTH = 84.0f;
  static constexpr float HIT_HEIGHT = 80.0f;
  static constexpr float HIT_Y = 24.0f;

  static void Build(engine::GameObject& root);
  static engine::Template Template() { return &Build; }

  // Shared by every brick.
  static std::shared_ptr<const engine::AnimationClip> WalkClip();
  static std::shared_ptr<const engine::AnimationClip> HitClip();
};

}  // namespace Vellmora::content
