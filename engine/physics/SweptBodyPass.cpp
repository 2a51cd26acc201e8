#include "engine/physics/SweptBodyPass.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Beyond a ball's own reach, for shapes moving towards it during the step.
constexpr float kRegionMargin = 128.0f;

const b2Fixture* CircleOf(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
    if (f->GetType() == b2Shape::e_circle) return f;
  }
  return nullptr;
}

}  // namespace

void SweptBodyPass::Run(const std::vector<Rigidbody2D*>& bodies, float dt) {
  movers_.clear();
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Rigidbody2D* rb : bodies) {
    if (rb->bodyType() != RigidbodyType2D::Swept || rb->body_ == nullptr) continue;
    const b2Body& body = *rb->body_;
    const b2Fixture* f = CircleOf(body);
    if (f == nullptr) continue;
    const auto& circle = static_cast<const b2CircleShape&>(*f->GetShape());
    const Vector2 offset = ToUnits(b2Mul(body.GetTransform().q, circle.m_p));
    const Mover m{rb, Collider2D::FromFixture(f), offset, circle.m_radius * kUnitsPerMetre};
    const Vector2 at = ToUnits(body.GetPosition()) + offset;
    const float reach = ToUnits(body.GetLinearVelocity()).magnitude() * dt + m.radius + kRegionMargin;
    lo = {std::min(lo.x, at.x - reach), std::min(lo.y, at.y - reach)};
    hi = {std::max(hi.x, at.x + reach), std::max(hi.y, at.y + reach)};
    movers_.push_back(m);
  }
  if (movers_.empty()) return;
  stepper_.Clear();
  shapeColliders_.clear();
  b2AABB box;
  box.lowerBound = ToMetres(lo);
  box.upperBound = ToMetres(hi);
  world_.box2d().QueryAABB(this, box);
  stepper_.Build(lo, hi);
  for (const Mover& m : movers_) Move(m, dt);
}

bool SweptBodyPass::ReportFixture(b2Fixture* f) {
  const b2Body& body = *f->GetBody();
  const b2Transform& xf = body.GetTransform();
  SweptCircleStepper::Shape s;
  s.velocity = ToUnits(body.GetLinearVelocity());
  s.layerBit = 1u << f->GetFilterData().categoryBits;
  s.trigger = f->IsSensor();
  const b2Shape& shape = *f->GetShape();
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
      return true;  // the runtime makes no chain shapes
  }
  stepper_.Add(s);
  shapeColliders_.push_back(Collider2D::FromFixture(f));
  return true;
}

void SweptBodyPass::Move(const Mover& m, float dt) {
  b2Body& body = *m.body->body_;
  const Vector2 before = ToUnits(body.GetLinearVelocity());
  Collider2D& ball = *m.circle;
  SweptCircleStepper::Circle c;
  c.position = ToUnits(body.GetPosition()) + m.offset;
  c.velocity = before;
  c.radius = m.radius;
  c.collidesWith = world_.GetLayerCollisionMask(ball.filterLayer());
  c.trigger = ball.isTrigger();
  stepper_.Move(c, dt, events_);
  body.SetTransform(ToMetres(c.position - m.offset), body.GetAngle());
  body.SetLinearVelocity(ToMetres(c.velocity));
  RecordChanges(ball, before);
}

void SweptBodyPass::RecordChanges(Collider2D& ball, Vector2 velocityBefore) {
  // One touch per collider (an edge collider has several shapes), a hit before a touch.
  touches_.clear();
  for (const SweptCircleStepper::Event& e : events_) {
    Collider2D* other = shapeColliders_[static_cast<std::size_t>(e.shape)];
    auto same =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.other == other; });
    if (same == touches_.end()) {
      touches_.push_back({other, &e});
    } else if (e.hit && !same->event->hit) {
      same->event = &e;
    }
  }
  for (const Touch& t : touches_) {
    if (dispatcher_.FindLink(ball, t.other) != nullptr) continue;  // still touching
    ContactRecord r;
    r.kind = ContactRecord::Kind::Begin;
    r.trigger = ball.isTrigger() || t.other->isTrigger();
    r.a = &ball;
    r.b = t.other;
    r.serialA = ball.attachSerial();
    r.serialB = t.other->attachSerial();
    const Rigidbody2D* otherBody = t.other->attachedRigidbody();
    r.relativeVelocity = (otherBody != nullptr ? otherBody->velocity() : Vector2{}) - velocityBefore;
    if (!r.trigger) {
      r.pointCount = 1;
      r.normal = -t.event->normal;  // from the ball towards the other, as Box2D gives it
      r.points[0] = t.event->point;
    }
    dispatcher_.Record(r);
  }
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
}

}  // namespace engine
