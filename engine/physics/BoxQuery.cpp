#include "engine/physics/BoxQuery.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Above(Collider2D* a, Collider2D* b) {
  const float za = a->transform()->worldZ();
  const float zb = b->transform()->worldZ();
  return za < zb || (za == zb && a->GetInstanceID() > b->GetInstanceID());
}

}  // namespace

int BoxQuery::All(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& out) {
  out.clear();
  // Box2D pads every polygon by a skin on both sides of a test; the core box is
  // shrunk by both, so shapes count as overlapping by their own sizes.
  // A tenth of a unit more: edges that only meet do not overlap.
  const float skin = 2.0f * b2_polygonRadius + 0.1f * kMetresPerUnit;
  const float hx = std::fabs(size.x) * 0.5f * kMetresPerUnit - skin;
  const float hy = std::fabs(size.y) * 0.5f * kMetresPerUnit - skin;
  if (std::fabs(size.x) <= 0.0f || std::fabs(size.y) <= 0.0f) return 0;
  const b2Vec2 c = ToMetres(center);
  box_.SetAsBox(std::max(hx, b2_linearSlop), std::max(hy, b2_linearSlop), c, angle * b2_pi / 180.0f);
  b2AABB aabb;
  box_.ComputeAABB(&aabb, b2Transform(b2Vec2_zero, b2Rot(0.0f)), 0);
  out_ = &out;
  world_.box2d().QueryAABB(this, aabb);
  out_ = nullptr;
  std::sort(out.begin(), out.end(), Above);
  return static_cast<int>(out.size());
}

bool BoxQuery::ReportFixture(b2Fixture* fixture) {
  Collider2D* c = Collider2D::FromFixture(fixture);
  if (c == nullptr || !world_.QueryAccepts(*c, layerMask_)) return true;
  if (std::find(out_->begin(), out_->end(), c) != out_->end()) return true;
  const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
  const b2Shape* shape = fixture->GetShape();
  for (int child = 0; child < shape->GetChildCount(); ++child) {
    if (b2TestOverlap(&box_, 0, shape, child, identity, fixture->GetBody()->GetTransform())) {
      out_->push_back(c);
      break;
    }
  }
  return true;
}

}  // namespace engine
