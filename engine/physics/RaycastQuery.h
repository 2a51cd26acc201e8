#pragma once
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

// One Physics2D::Raycast: the nearest collider accepted by the mask along the ray.
// With queriesStartInColliders a collider containing the origin is hit at distance 0.
class RaycastQuery : private b2RayCastCallback {
 public:
  RaycastQuery(PhysicsWorld& world, int layerMask) : world_(world), layerMask_(layerMask) {}
  RaycastHit2D Run(Vector2 origin, Vector2 direction, float distance);

 private:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

  PhysicsWorld& world_;
  int layerMask_;
  Collider2D* best_ = nullptr;
  b2Vec2 point_{};
  b2Vec2 normal_{};
  float fraction_ = 1.0f;
};

}  // namespace engine
