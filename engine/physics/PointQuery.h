#pragma once
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

// Colliders containing a world point, ordered topmost first: smaller world z is
// nearer the viewer; on equal z the later-created collider is on top.
class PointQuery : private b2QueryCallback {
 public:
  PointQuery(PhysicsWorld& world, int layerMask) : world_(world), layerMask_(layerMask) {}
  Collider2D* Topmost(Vector2 point);
  int All(Vector2 point, std::vector<Collider2D*>& out);

 private:
  bool ReportFixture(b2Fixture* fixture) override;
  void Run(Vector2 point);
  static bool Above(Collider2D* a, Collider2D* b);

  PhysicsWorld& world_;
  int layerMask_;
  b2Vec2 point_{};
  Collider2D* top_ = nullptr;
  std::vector<Collider2D*>* all_ = nullptr;
};

}  // namespace engine
