/*
 * Finds the colliders under a point in two stages. Run converts the point to metres and queries
 * Box2D with a tiny box around it, and the callback then applies the world's filter and an exact
 * point test. Survivors are reduced to one winner in top_, or collected when all_ is set, so All
 * must set that pointer before Run.
 */
#include "engine/physics/PointQuery.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool PointQuery::Above(Collider2D* a, Collider2D* b) {
  float za = a->transform()->worldZ();
  float zb = b->transform()->worldZ();
  return za < zb || (za == zb && a->GetInstanceID() > b->GetInstanceID());
}

void PointQuery::Run(Vector2 point) {
  point_ = ToMetres(point);
  b2AABB box;
  box.lowerBound = point_ - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = point_ + b2Vec2(b2_epsilon, b2_epsilon);
  world_.box2d().QueryAABB(this, box);
}

Collider2D* PointQuery::Topmost(Vector2 point) {
  Run(point);
  return top_;
}

int PointQuery::All(Vector2 point, std::vector<Collider2D*>& out) {
  out.clear();
  all_ = &out;
  Run(point);
  all_ = nullptr;
  std::sort(out.begin(), out.end(), Above);
  return static_cast<int>(out.size());
}

bool PointQuery::ReportFixture(b2Fixture* fixture) {
  Collider2D* c = Collider2D::FromFixture(fixture);
  if (!world_.QueryAccepts(*c, layerMask_) || !fixture->TestPoint(point_)) return true;
  if (all_ != nullptr) {
    // A collider can own several fixtures, so overlapping ones would otherwise list it twice.
    if (std::find(all_->begin(), all_->end(), c) == all_->end()) all_->push_back(c);
  } else if (top_ == nullptr || Above(c, top_)) {
    top_ = c;
  }
  return true;
}

}  // namespace engine
