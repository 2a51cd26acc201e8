#pragma once
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Vellmora {
class Player;
}

namespace Vellmora::content {

// The thrower on its pad: the turning figure with its launcher and muzzle
// flash, the rate-of-fire badge, the fire point, and the aiming line with its
// bounce marker. Balls are thrown into ballParent.
class ThrowerTemplate {
 public:
  static constexpr int LINE_POINTS = 3;

  static Player* Build(engine::Transform* parent, engine::Transform* ballParent);
};

}  // namespace Vellmora::content
