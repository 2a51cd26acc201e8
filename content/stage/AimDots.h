#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Vellmora::content {

// Marching dots along the thrower's aiming line, over the board only: they
// follow the line's three points each frame and fade with distance. Made once
// with a fixed number of dots, so following the aim costs no allocation.
class AimDots : public engine::Behaviour {
 public:
  static constexpr int DOT_COUNT = 34;
  static constexpr float SPACING = 34.0f;
  static constexpr float MARCH_SPEED = 60.0f;  // units per second
  static constexpr float FADE_LENGTH = 1100.0f;

  engine::Ref<engine::LineRenderer> line;
  // Dots stop where the board ends: above this y, or past the side walls.
  float topY = 0.0f;
  float halfWidth = 0.0f;

  void Build(const engine::Sprite& dot, float size);
  void LateUpdate() override;

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> _listDot;
  float _nPhase = 0.0f;
};

}  // namespace Vellmora::content
