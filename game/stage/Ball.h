#pragma once
#include "engine/core/Ref.h"
#include "game/stage/BallBase.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Vellmora {

// The thrown ball: it wears the picture of the thrower's power level and
// turns its picture to the way it flies.
class Ball : public BallBase {
 public:
  // Set by the ball template.
  engine::Ref<engine::SpriteRenderer> srPower;
  engine::Ref<engine::Transform> transBall;

  void VellmoraAwake() override;
  void SetAtShow() override;
  void SetRotate(engine::Vector2 vec_) override;

 private:
  int32_t _nShownPowerLevel = -1;
};

}  // namespace Vellmora
