#pragma once
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

// Colliders whose shapes overlap a box (world units, turned by angle degrees),
// ordered topmost first like PointQuery. Shapes count by their own sizes:
// boxes whose edges just meet are not reported.
class BoxQuery : private b2QueryCallback {
 public:
  BoxQuery(PhysicsWorld& world, int layerMask) : world_(world), layerMask_(layerMask) {}
  int All(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& out);

 private:
  bool ReportFixture(b2Fixture* fixture) override;

  PhysicsWorld& world_;
  int layerMask_;
  b2PolygonShape box_;
  std::vector<Collider2D*>* out_ = nullptr;
};

}  // namespace engine
