#pragma once
#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

// The rock skill: not a physics body. Each physics step it damages the brick
// its short forward ray meets, bounces off the walls it meets, and moves on;
// it passes through bricks and ends once it falls below the thrower (the
// floor is a trigger that no wall ray can see).
class SkillRock : public TransformBehaviour {
 public:
  static constexpr int BRICK_MASK = 1 << 9;
  static constexpr int WALL_MASK = 1 << 10;
  // The ray reaches this many steps ahead, so a fast rock cannot skip a thin wall.
  static constexpr float REACH_STEPS = 3.0f;

  void SetData(engine::Vector3 vecDirection_, engine::Vector3 vecPosi_, int32_t nDamange_, float nSpeed_);

  virtual void CheckHitBrick(const engine::RaycastHit2D& hitBrick_);
  virtual void CheckWall(const engine::RaycastHit2D& hit);
  virtual engine::RaycastHit2D GetRaycastHit2D(int32_t nLayerMask_);

  void FixedUpdate() override;

  int32_t damage() const { return _nDamage; }
  engine::Vector3 direction() const { return _vecDirection; }

 private:
  int32_t _nDamage = 0;
  float _nSpeed = 0.0f;
  float _nReach = 0.0f;
  engine::Vector3 _vecDirection{};
};

}  // namespace Vellmora
