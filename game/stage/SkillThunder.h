#pragma once
#include <array>

#include "engine/core/Vector2.h"
#include "game/stage/BallBase.h"

namespace Vellmora {

// The thunder skill's ball: a brick it touches is struck, and so is each
// brick directly above, below, right and left of it.
class SkillThunder : public BallBase {
 public:
  static constexpr int DIRECTION_COUNT = 4;
  static constexpr float SCALE = 0.23f;
  static constexpr float NEIGHBOUR_RAY_LENGTH = 10.0f;
  static constexpr int BRICK_MASK = 1 << 9;

  void VellmoraAwake() override;
  void ShowHitBrickEffect(engine::Vector3 hitBrick_, BrickHitable* hitable_) override;

 private:
  void CheckThunderTarget(engine::Vector3 vecFrom_, engine::Vector2 vecDirection_, BrickHitable* touched_);

  static constexpr std::array<engine::Vector2, DIRECTION_COUNT> _arrThunderTarget{
      engine::Vector2{0.0f, 1.0f}, engine::Vector2{0.0f, -1.0f}, engine::Vector2{1.0f, 0.0f},
      engine::Vector2{-1.0f, 0.0f}};
};

}  // namespace Vellmora
