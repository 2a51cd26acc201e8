/*
 * Moves circle-shaped bodies by exact sweeps, outside the Box2D solver, against the Box2D fixtures
 * near them. Run takes the region that Expand has accumulated, lets Gather query Box2D for it, and
 * ReportFixture copies each fixture found into the stepper. Move then advances one body at a time,
 * writes its transform, and has RecordChanges turn the touches into begin and end records by
 * comparing them with the dispatcher's links. Bodies live in a dense array indexed by the body's
 * sweptSlot_, and a change of pose, velocity or circle has to reach Expand, or the next step may
 * gather too small a region.
 */
#include "engine/physics/SweptBodyPass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Beyond a ball's own reach, for shapes moving towards it during the step.
constexpr float kRegionMargin = 128.0f;

// Compares exactly, with no tolerance: the cached matrix is a copy of an earlier one, so any
// difference means the parent chain has changed.
bool SameMatrix(const Transform::Affine& a, const Transform::Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace

// The body must hold a slot, since -1 would index far outside the array. The reference does not
// outlive the next Add or Remove, which may reallocate or reorder the movers.
SweptBodyPass::Mover& SweptBodyPass::Of(const Rigidbody2D& rb) {
  return movers_[static_cast<std::size_t>(rb.sweptSlot_)];
}

const SweptBodyPass::Mover& SweptBodyPass::Of(const Rigidbody2D& rb) const {
  return movers_[static_cast<std::size_t>(rb.sweptSlot_)];
}

void SweptBodyPass::Add(Rigidbody2D& rb, Vector2 velocity) {
  rb.sweptSlot_ = static_cast<int>(movers_.size());
  Mover& m = movers_.emplace_back();
  m.body = &rb;
  m.transform = rb.transform();
  m.velocity = velocity;
  // The circle is still null here, so this records the pose only; the body stays put until
  // ColliderJoined gives it a circle.
  Place(m);
}

// Fills the gap with the last mover, so removal takes constant time but changes the order. With
// five movers, removing slot 1 copies mover 4 there and sets its body's slot to 1.
void SweptBodyPass::Remove(Rigidbody2D& rb) {
  const auto i = static_cast<std::size_t>(rb.sweptSlot_);
  movers_[i] = movers_.back();
  movers_[i].body->sweptSlot_ = static_cast<int>(i);
  movers_.pop_back();
  // Has to come last: when rb is itself the last mover, the lines above have just written its old
  // slot back.
  rb.sweptSlot_ = -1;
}

void SweptBodyPass::ForgetAll() {
  for (Mover& m : movers_) {
    m.body->velocity_ = m.velocity;
    m.body->sweptSlot_ = -1;
    m.body->world_ = nullptr;
  }
  movers_.clear();
}

void SweptBodyPass::ColliderJoined(Collider2D& c) {
  Mover& m = Of(*c.rigidbody_);
  if (m.circle != nullptr || dynamic_cast<CircleCollider2D*>(&c) == nullptr) return;
  m.circle = &c;
  // Starts as true so that the next Move compares the links even if it meets nothing;
  // RecordChanges then sets the real value.
  m.touching = true;
  Shape(m);
}

void SweptBodyPass::ColliderLeft(Collider2D& c) {
  Mover& m = Of(*c.rigidbody_);
  if (m.circle != &c) return;
  // Another circle of the body takes over, if there is one.
  m.circle = nullptr;
  found_.clear();
  m.body->gameObject()->GetComponentsInChildren(found_, true);
  for (Collider2D* other : found_) {
    // The same rigidbody_ excludes children that belong to another body, and a null world_
    // excludes colliders that are not in the world.
    if (other != &c && other->rigidbody_ == c.rigidbody_ && other->world_ != nullptr &&
        dynamic_cast<CircleCollider2D*>(other) != nullptr) {
      m.circle = other;
      break;
    }
  }
  found_.clear();
  if (m.circle != nullptr) {
    m.touching = true;
    Shape(m);
  }
}

void SweptBodyPass::ShapeChanged(Collider2D& c) {
  Mover& m = Of(*c.rigidbody_);
  if (m.circle == &c) Shape(m);
}

// On false, center and radius are left as they were. The answer comes from the mover's own
// position, not from the transform.
bool SweptBodyPass::Circle(const Collider2D& c, Vector2& center, float& radius) const {
  if (c.rigidbody_ == nullptr || c.rigidbody_->sweptSlot_ < 0) return false;
  const Mover& m = Of(*c.rigidbody_);
  if (m.circle != &c) return false;
  center = m.position + m.offset;
  radius = m.radius;
  return true;
}

// Takes the transform as the truth and stores the values Moved later compares with. Velocity is
// kept; the circle is measured again because rotation and scale change its offset and radius.
void SweptBodyPass::Place(Mover& m) {
  Transform& t = *m.transform;
  const Transform::Affine& world = t.worldMatrix();
  m.position = {world.tx, world.ty};
  m.local = t.localPosition();
  m.localScale = t.localScale();
  m.localRotation = t.localRotationZ();
  m.parent = t.parent();
  if (m.parent != nullptr) m.parentMatrix = m.parent->worldMatrix();
  if (m.circle != nullptr) Shape(m);
}

void SweptBodyPass::Shape(Mover& m) {
  // As ShapeBuilder makes a circle: the offset through the collider's transform,
  // the radius by the larger scale.
  auto& circle = static_cast<CircleCollider2D&>(*m.circle);
  const Transform::Affine& w = circle.transform()->worldMatrix();
  const Vector2 o = circle.offset();
  // With scale 2, no rotation, translation (10, 5) and offset (3, 0), the centre is (16, 5); for a
  // body at (10, 5) the stored offset is then (6, 0).
  const Vector2 center{w.a * o.x + w.c * o.y + w.tx, w.b * o.x + w.d * o.y + w.ty};
  const Transform::Affine& body = m.transform->worldMatrix();
  // Kept along world axes, so it stays valid while the body only translates, and adding it to the
  // position gives the centre.
  m.offset = center - Vector2{body.tx, body.ty};
  const float sx = std::sqrt(w.a * w.a + w.b * w.b), sy = std::sqrt(w.c * w.c + w.d * w.d);
  m.radius = std::fabs(circle.radius()) * std::max(sx, sy);
  Expand(m);
}

// Turns the world position into the parent's space by inverting its 2x2 part. With a parent of
// scale 2 at (100, 0), det is 4 and position (110, 6) becomes local (5, 3). The local z is kept.
void SweptBodyPass::WriteBack(Mover& m) {
  Transform& t = *m.transform;
  Vector3 local{m.position.x, m.position.y, m.local.z};
  if (m.parent != nullptr) {
    const Transform::Affine& p = m.parentMatrix;
    const float det = p.a * p.d - p.b * p.c;
    // A parent flattened to zero area has no inverse: the transform keeps its old local position
    // while the mover's own position has still advanced.
    if (std::fabs(det) < 1e-12f) return;
    const float x = m.position.x - p.tx, y = m.position.y - p.ty;
    local.x = (p.d * x - p.c * y) / det;
    local.y = (-p.b * x + p.a * y) / det;
  }
  t.set_localPosition(local);
  // Remembering what was written keeps Moved from taking this write for a change by code.
  m.local = local;
}

void SweptBodyPass::Expand(const Mover& m) {
  // Without any circle the region stays inverted (lo above hi), which is how Run knows there is
  // nothing to move.
  if (m.circle == nullptr) return;
  const Vector2 at = m.position + m.offset;
  const float r = m.radius + kRegionMargin;
  reachLo_ = {std::min(reachLo_.x, at.x - r), std::min(reachLo_.y, at.y - r)};
  reachHi_ = {std::max(reachHi_.x, at.x + r), std::max(reachHi_.y, at.y + r)};
  reachSpeed_ = std::max({reachSpeed_, std::fabs(m.velocity.x), std::fabs(m.velocity.y)});
}

// Rotation and scale count too, since they move or resize the circle even when the origin stays
// where it is.
bool SweptBodyPass::Moved(const Mover& m) {
  const Transform& t = *m.transform;
  return !(t.localPosition() == m.local) || !(t.localScale() == m.localScale) ||
         t.localRotationZ() != m.localRotation ||
         (m.parent != nullptr && !SameMatrix(m.parent->worldMatrix(), m.parentMatrix));
}

void SweptBodyPass::Gather(Vector2 lo, Vector2 hi) {
  // The stepper's shapes and shapeColliders_ share one index, so they are emptied together.
  stepper_.Clear();
  shapeColliders_.clear();
  b2AABB box;
  box.lowerBound = ToMetres(lo);
  box.upperBound = ToMetres(hi);
  // Calls ReportFixture for the fixtures whose broad-phase boxes overlap; Build has to wait until
  // all of them are added.
  world_.box2d().QueryAABB(this, box);
  stepper_.Build(lo, hi);
}

void SweptBodyPass::Run(float dt) {
  if (movers_.empty()) return;
  // Where the bodies can reach this step, kept since the last (each move and each
  // change by code widens it): one pass over the bodies, not two.
  const float travel = reachSpeed_ * dt;
  const Vector2 lo = reachLo_ - Vector2{travel, travel}, hi = reachHi_ + Vector2{travel, travel};
  // Reset before any body moves, because the Place and Move calls below already accumulate the
  // region for the next step.
  reachLo_ = {1e30f, 1e30f};
  reachHi_ = {-1e30f, -1e30f};
  reachSpeed_ = 0.0f;
  if (lo.x > hi.x) return;  // none has a circle
  Gather(lo, hi);
  late_.clear();
  for (std::size_t i = 0; i < movers_.size(); ++i) {
    Mover& m = movers_[i];
    if (m.circle == nullptr) continue;
    // A transform moved by code (or by its parent) moves the body; beyond the
    // shapes gathered it moves after the others, with its own.
    if (Moved(m)) {
      Place(m);
      const Vector2 at = m.position + m.offset;
      // The same reach as the region allows: at speed 500, a step of 0.02 and radius 8, this is 10
      // + 8 + 128 = 146 units to each side.
      const float rx = std::fabs(m.velocity.x) * dt + m.radius + kRegionMargin;
      const float ry = std::fabs(m.velocity.y) * dt + m.radius + kRegionMargin;
      if (at.x - rx < lo.x || at.x + rx > hi.x || at.y - ry < lo.y || at.y + ry > hi.y) {
        // Deferred, as gathering now would replace the stepper's shapes while other bodies still
        // need them.
        late_.push_back(i);
        continue;
      }
    }
    Move(m, dt);
  }
  if (late_.empty()) return;
  Vector2 lateLo{1e30f, 1e30f}, lateHi{-1e30f, -1e30f};
  for (std::size_t i : late_) {
    const Mover& m = movers_[i];
    const Vector2 at = m.position + m.offset;
    const float rx = std::fabs(m.velocity.x) * dt + m.radius + kRegionMargin;
    const float ry = std::fabs(m.velocity.y) * dt + m.radius + kRegionMargin;
    lateLo = {std::min(lateLo.x, at.x - rx), std::min(lateLo.y, at.y - ry)};
    lateHi = {std::max(lateHi.x, at.x + rx), std::max(lateHi.y, at.y + ry)};
  }
  // One box around all late bodies, so a second query serves them together however many there are.
  Gather(lateLo, lateHi);
  for (std::size_t i : late_) Move(movers_[i], dt);
}

bool SweptBodyPass::ReportFixture(b2Fixture* f) {
  const b2Body& body = *f->GetBody();
  const b2Transform& xf = body.GetTransform();
  SweptCircleStepper::Shape s;
  s.velocity = ToUnits(body.GetLinearVelocity());
  // categoryBits is used as a layer index, not as a mask: index 3 gives bit value 8, tested
  // against the ball's collision mask. The index must be below 32.
  s.layerBit = 1u << f->GetFilterData().categoryBits;
  s.trigger = f->IsSensor();
  const b2Shape& shape = *f->GetShape();
  // For a circle this is its full radius; for edges and polygons it is Box2D's thin skin, which
  // the stepper treats as rounding.
  s.radius = shape.m_radius * kUnitsPerMetre;
  switch (shape.GetType()) {
    case b2Shape::e_circle:
      s.count = 1;
      s.vertices[0] = ToUnits(b2Mul(xf, static_cast<const b2CircleShape&>(shape).m_p));
      break;
    case b2Shape::e_edge: {
      const auto& edge = static_cast<const b2EdgeShape&>(shape);
      s.count = 2;
      s.vertices[0] = ToUnits(b2Mul(xf, edge.m_vertex1));
      s.vertices[1] = ToUnits(b2Mul(xf, edge.m_vertex2));
      break;
    }
    case b2Shape::e_polygon: {
      const auto& polygon = static_cast<const b2PolygonShape&>(shape);
      s.count = std::min(polygon.m_count, SweptCircleStepper::kMaxVertices);
      for (int i = 0; i < s.count; ++i)
        s.vertices[static_cast<std::size_t>(i)] = ToUnits(b2Mul(xf, polygon.m_vertices[i]));
      break;
    }
    default:
      // Leaves before both lists are added to, so their indices still match; true lets the query
      // go on.
      return true;  // the runtime makes no chain shapes
  }
  stepper_.Add(s);
  shapeColliders_.push_back(Collider2D::FromFixture(f));
  return true;
}

void SweptBodyPass::Move(Mover& m, float dt) {
  // Kept for the contact records, since bounces change the velocity during the step.
  const Vector2 before = m.velocity;
  SweptCircleStepper::Circle c;
  c.position = m.position + m.offset;
  c.velocity = before;
  c.radius = m.radius;
  // Most bodies meet nothing in a step: their collider is then not even read.
  const bool clear = stepper_.MoveIfClear(c, dt);
  // Not clear means only that some shape's box is near, whatever its layer. The stepper then keeps
  // what it gathered for its Move call, so no other body may use it in between.
  if (!clear) {
    Collider2D& ball = *m.circle;
    // The layer is read here: swept colliders are not synced with the others.
    ball.layer_ = ball.gameObject()->layer();
    c.collidesWith = world_.GetLayerCollisionMask(ball.layer_);
    c.trigger = ball.isTrigger();
    stepper_.Move(c, dt, events_);
  }
  const Vector2 now = c.position - m.offset;
  m.velocity = c.velocity;
  // A body at rest leaves its transform unwritten.
  if (!(now == m.position)) {
    m.position = now;
    WriteBack(m);
  }
  // Its links come only from this pass: without a touch recorded it has none to end.
  if (!clear || m.touching) m.touching = RecordChanges(*m.circle, before, clear);
  // Adds the new pose and velocity to the region of the next step.
  Expand(m);
}

// Compares this step's touches with the links the ball already has: a touch without a link begins
// a contact, a link without a touch ends one, and a touch with a link changes something only if it
// is a hit.
bool SweptBodyPass::RecordChanges(Collider2D& ball, Vector2 velocityBefore, bool clear) {
  // One touch per collider (an edge collider has several shapes), a hit before a touch.
  touches_.clear();
  // After a clear step the list still holds the events of whichever ball last went through the
  // stepper's Move.
  if (clear) events_.clear();
  for (const SweptCircleStepper::Event& e : events_) {
    Collider2D* other = shapeColliders_[static_cast<std::size_t>(e.shape)];
    auto same =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.other == other; });
    if (same == touches_.end()) {
      touches_.push_back({other, &e});
    } else if (e.hit && !same->event->hit) {
      // If an edge collider is touched on one segment and hit on the next, its single entry ends
      // up pointing to the hit.
      same->event = &e;
    }
  }
  for (const Touch& t : touches_) {
    if (ContactLink* l = dispatcher_.FindLink(ball, t.other)) {
      if (!t.event->hit) continue;  // still touching
      if (!l->struck) {
        l->struck = true;  // it touched first, now it bounces: the same collision
        continue;
      }
      // Another bounce off a collider not left since the last (a pocket narrower
      // than a step's travel) is a new collision, as Box2D gives one per bounce.
      ContactRecord end;
      end.kind = ContactRecord::Kind::End;
      // Taken from the link, so the end matches the kind the contact had, even if isTrigger has
      // changed since.
      end.trigger = l->trigger;
      end.a = &ball;
      end.b = t.other;
      end.serialA = ball.attachSerial();
      end.serialB = t.other->attachSerial();
      // Recorded before the begin that follows below, so the pair reads as leave, then enter.
      dispatcher_.Record(end);
    }
    ContactRecord r;
    r.kind = ContactRecord::Kind::Begin;
    r.trigger = ball.isTrigger() || t.other->isTrigger();
    r.struck = t.event->hit;
    r.a = &ball;
    r.b = t.other;
    r.serialA = ball.attachSerial();
    r.serialB = t.other->attachSerial();
    const Rigidbody2D* otherBody = t.other->attachedRigidbody();
    // Uses the velocity from before the bounce: a ball at (0, -300) meeting a collider without a
    // body gives (0, 300).
    r.relativeVelocity = (otherBody != nullptr ? otherBody->velocity() : Vector2{}) - velocityBefore;
    if (!r.trigger) {
      r.pointCount = 1;
      r.normal = -t.event->normal;  // from the ball towards the other, as Box2D gives it
      r.points[0] = t.event->point;
    }
    dispatcher_.Record(r);
  }
  // After a clear step there are no touches, so every link the ball has gets an end here.
  for (int i = ContactDispatcher::firstLink(ball); i >= 0; i = dispatcher_.link(i).next) {
    Collider2D* other = dispatcher_.link(i).other;
    if (std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.other == other; }))
      continue;
    ContactRecord r;
    r.kind = ContactRecord::Kind::End;
    r.trigger = dispatcher_.link(i).trigger;
    r.a = &ball;
    r.b = other;
    r.serialA = ball.attachSerial();
    r.serialB = other->attachSerial();
    dispatcher_.Record(r);
  }
  // Becomes the mover's touching flag; once false, later clear steps skip this comparison
  // altogether.
  return !touches_.empty();
}

}  // namespace engine
