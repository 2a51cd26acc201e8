#pragma once
#include "engine/core/Runtime.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Vellmora::content {

// The boss: the brick's figure at full boss size (its look comes from the
// dungeon being played), a wide gauge and big hit points under it, and a hit
// box as wide as two columns. It walks and takes hits with the brick's clips.
class BrickBossTemplate {
 public:
  static constexpr float FIGURE_SCALE = 0.9f;
  static constexpr float HIT_WIDTH = 170.0f;
  static constexpr float HIT_HEIGHT = 160.0f;
  static constexpr float HIT_Y = 70.0f;

  static void Build(engine::GameObject& root);
  static engine::Template Template() { return &Build; }
};

}  // namespace Vellmora::content
