#include "engine/physics/RaycastQuery.h"

#include <box2d/b2_fixture.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointQuery.h"

namespace engine {

namespace {
// Box2D's tree works in floats; an "infinite" ray is clipped to a length far beyond the board.
constexpr float kLongestRay = 1.0e6f;
}  // namespace

RaycastHit2D RaycastQuery::Run(Vector2 origin, Vector2 direction, float distance) {
  Vector2 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0.0f || !(distance >= 0.0f) || !std::isfinite(origin.x + origin.y)) return {};
  distance = std::fmin(distance, kLongestRay);
  if (world_.settings().queriesStartInColliders) {
    if (Collider2D* inside = PointQuery(world_, layerMask_).Topmost(origin))
      return {inside, origin, -dir, 0.0f, 0.0f};
  }
  if (distance == 0.0f) return {};
  world_.box2d().RayCast(this, ToMetres(origin), ToMetres(origin + dir * distance));
  if (best_ == nullptr) return {};
  return {best_, ToUnits(point_), Vector2{normal_.x, normal_.y}, fraction_ * distance, fraction_};
}

float RaycastQuery::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                  float fraction) {
  Collider2D* c = Collider2D::FromFixture(fixture);
  if (!world_.QueryAccepts(*c, layerMask_)) return -1.0f;  // ignore and go on
  best_ = c;
  point_ = point;
  normal_ = normal;
  fraction_ = fraction;
  return fraction;  // clip the ray: only nearer hits remain
}

}  // namespace engine
