/*
 * Carries poses between transforms, in units and degrees, and Box2D bodies, in metres and radians.
 * Push writes a pose into a body, while WriteBack returns the body's pose and compares it with the
 * last synced one to skip needless transform writes. ToBody expresses a collider's matrix in its
 * body's frame, and the comparisons tell whether two matrices differ.
 */
#include "engine/physics/PoseSync.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>

#include <cmath>

#include "engine/physics/PhysicsUnits.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// Below these a write-back would only churn float rounding.
constexpr float kPositionEpsilon = 1e-4f;  // units
constexpr float kAngleEpsilon = 1e-4f;     // degrees
}  // namespace

BodyPose PoseSync::PoseOf(Transform& t) {
  const Transform::Affine& m = t.worldMatrix();
  return {m.tx, m.ty, t.rotationZ()};
}

void PoseSync::Push(b2Body& body, const BodyPose& pose) {
  body.SetTransform(ToMetres({pose.x, pose.y}), pose.rotation * kDegToRad);
  if (body.GetType() != b2_staticBody) {
    body.SetAwake(true);
    return;
  }
  // A static body moved by code: bodies resting against it must notice.
  for (b2ContactEdge* e = body.GetContactList(); e != nullptr; e = e->next) e->other->SetAwake(true);
}

bool PoseSync::WriteBack(Transform& t, const b2Body& body, bool keepRotation, BodyPose& synced) {
  Vector2 p = ToUnits(body.GetPosition());
  // With keepRotation the angle equals the synced one, so turned stays false and the rotation is
  // not written.
  float degrees = keepRotation ? synced.rotation : body.GetAngle() * kRadToDeg;
  bool moved = std::fabs(p.x - synced.x) > kPositionEpsilon || std::fabs(p.y - synced.y) > kPositionEpsilon;
  bool turned = std::fabs(degrees - synced.rotation) > kAngleEpsilon;
  if (!moved && !turned) return false;
  if (moved) t.set_position({p.x, p.y, t.position().z});
  if (turned) t.set_rotationZ(degrees);
  // Read back from the transform, so the next comparison starts from what it really holds.
  synced = PoseOf(t);
  return true;
}

Transform::Affine PoseSync::ToBody(const Transform::Affine& m, const b2Body& body) {
  const b2Transform& xf = body.GetTransform();
  const float c = xf.q.c * kMetresPerUnit;
  const float s = xf.q.s * kMetresPerUnit;
  const float dx = m.tx * kMetresPerUnit - xf.p.x;
  const float dy = m.ty * kMetresPerUnit - xf.p.y;
  Transform::Affine r;
  // Applies the inverse body rotation, with the unit scale already in c and s. For a body at 90
  // degrees, the axis (1, 0) becomes (0, -1) times kMetresPerUnit.
  r.a = c * m.a + s * m.b;
  r.b = -s * m.a + c * m.b;
  r.c = c * m.c + s * m.d;
  r.d = -s * m.c + c * m.d;
  // dx and dy are already metres, so using c and s here would scale them twice.
  r.tx = xf.q.c * dx + xf.q.s * dy;
  r.ty = -xf.q.s * dx + xf.q.c * dy;
  return r;
}

bool PoseSync::LinearEqual(const Transform::Affine& a, const Transform::Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}

bool PoseSync::Equal(const Transform::Affine& a, const Transform::Affine& b) {
  return LinearEqual(a, b) && a.tx == b.tx && a.ty == b.ty;
}

bool PoseSync::Near(const Transform::Affine& a, const Transform::Affine& b) {
  constexpr float kLinear = 1e-7f;  // metres per unit
  constexpr float kOffset = 1e-6f;  // metres
  return std::fabs(a.a - b.a) <= kLinear && std::fabs(a.b - b.b) <= kLinear &&
         std::fabs(a.c - b.c) <= kLinear && std::fabs(a.d - b.d) <= kLinear &&
         std::fabs(a.tx - b.tx) <= kOffset && std::fabs(a.ty - b.ty) <= kOffset;
}

}  // namespace engine
