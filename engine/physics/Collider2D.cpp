/*
 * Ties a collider component to a PhysicsWorld and keeps its Box2D fixtures in step with its
 * settings. Enabling asks the current world to attach it; disabling or destroying detaches it.
 * Geometry edits go through the world's RefreshShape, a trigger change reattaches the collider,
 * and material changes are written straight to the fixtures. Each fixture carries a pointer back
 * to its collider, which FromFixture reads. An attached collider can also have no body, and then
 * bounds and OverlapPoint ask the world's swept pass for a circle first.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

namespace {

// Storage for any shape a collider makes; Box2D copies it into the fixture.
struct AnyShape {
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  // The type must match the one WriteShape casts to; anything but circle or polygon gets the edge.
  b2Shape& Of(b2Shape::Type type) {
    if (type == b2Shape::e_circle) return circle;
    if (type == b2Shape::e_polygon) return polygon;
    return edge;
  }
};

// Only a's type is tested, so both shapes must be of the same type.
bool SameVertexCount(const b2Shape& a, const b2Shape& b) {
  if (a.GetType() != b2Shape::e_polygon) return true;
  return static_cast<const b2PolygonShape&>(a).m_count == static_cast<const b2PolygonShape&>(b).m_count;
}

// Assigning through the concrete type matters: through b2Shape only the base part would be copied.
void CopyShape(const b2Shape& from, b2Shape& to) {
  switch (from.GetType()) {
    case b2Shape::e_circle:
      static_cast<b2CircleShape&>(to) = static_cast<const b2CircleShape&>(from);
      break;
    case b2Shape::e_polygon:
      static_cast<b2PolygonShape&>(to) = static_cast<const b2PolygonShape&>(from);
      break;
    default:
      static_cast<b2EdgeShape&>(to) = static_cast<const b2EdgeShape&>(from);
      break;
  }
}

// Keeps the warning to one for the whole run, not one per collider.
bool g_warnedNoWorld = false;

}  // namespace

Collider2D::~Collider2D() {
  if (world_ != nullptr) world_->DetachCollider(*this, false);
}

// Reads the pointer CreateFixtures stored; a fixture whose user data was never set gives null.
Collider2D* Collider2D::FromFixture(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

void Collider2D::OnEnable() {
  PhysicsWorld* world = PhysicsWorld::current();
  if (world != nullptr) {
    world->AttachCollider(*this);
  } else if (!g_warnedNoWorld) {
    g_warnedNoWorld = true;
    Log::Warning("a collider was enabled with no PhysicsWorld; it takes no part in physics");
  }
}

void Collider2D::OnDisable() {
  if (world_ != nullptr) world_->DetachCollider(*this, true);
}

// An unattached collider tries to attach, one whose nearest body changed is reattached, and one
// still under the same body is left alone.
void Collider2D::OnTransformParentChanged() {
  PhysicsWorld* world = world_ != nullptr ? world_ : PhysicsWorld::current();
  if (world == nullptr || !isActiveAndEnabled()) return;
  if (world_ == nullptr) {
    world->AttachCollider(*this);  // it may have been waiting for a body
  } else if (GetComponentInParent<Rigidbody2D>() != rigidbody_) {
    world->ReattachCollider(*this);
  }
}

void Collider2D::set_offset(Vector2 offset) {
  offset_ = offset;
  GeometryChanged();
}

void Collider2D::set_isTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // The sensor flag is set in CreateFixtures, so the collider is reattached instead of edited.
  if (world_ != nullptr) world_->ReattachCollider(*this);
}

void Collider2D::set_sharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = material;
  if (world_ != nullptr) ApplyMaterial();
}

// The collider's own material wins, then its body's, then the default. Before a body is assigned
// the parents are searched, so the answer does not depend on being attached.
PhysicsMaterial2D Collider2D::effectiveMaterial() const {
  if (material_) return *material_;
  if (const Rigidbody2D* rb = rigidbody_ != nullptr ? rigidbody_ : GetComponentInParent<Rigidbody2D>()) {
    if (rb->sharedMaterial()) return *rb->sharedMaterial();
  }
  return {};
}

void Collider2D::GeometryChanged() {
  if (world_ != nullptr) world_->RefreshShape(*this);
}

Rect Collider2D::bounds() const {
  Vector2 center;
  float r = 0.0f;
  // A circle at (10, 20) with radius 5 gives the rectangle at (5, 15), 10 wide and 10 high.
  if (body_ == nullptr && world_ != nullptr && world_->sweptPass_.Circle(*this, center, r))
    return {center.x - r, center.y - r, 2.0f * r, 2.0f * r};
  if (fixtures_.empty()) return {};
  // These are Box2D's stored boxes, which may be larger than the shapes or lag behind them.
  b2AABB box = fixtures_.front()->GetAABB(0);
  for (const b2Fixture* f : fixtures_) box.Combine(f->GetAABB(0));
  Vector2 lo = ToUnits(box.lowerBound);
  Vector2 hi = ToUnits(box.upperBound);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  Vector2 center;
  float r = 0.0f;
  if (body_ == nullptr && world_ != nullptr && world_->sweptPass_.Circle(*this, center, r))
    return (point - center).sqrMagnitude() <= r * r;
  b2Vec2 p = ToMetres(point);
  // Box2D's edge shapes contain no points, so a collider made of edges gives false here.
  return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) { return f->TestPoint(p); });
}

// --- fixtures (called by the world) ---------------------------------------------

void Collider2D::CreateFixtures(b2Body* body, const Transform::Affine& toBody) {
  const ShapeBuilder builder(toBody);
  const PhysicsMaterial2D material = effectiveMaterial();
  // This only forgets the pointers; fixtures still on a body must go through DestroyFixtures
  // first.
  fixtures_.clear();
  const int count = shapeCount();
  if (fixtures_.capacity() < static_cast<std::size_t>(count))
    fixtures_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    AnyShape storage;
    b2Shape& shape = storage.Of(shapeType());
    // A skipped shape leaves fixtures_ shorter than shapeCount, which later makes
    // UpdateFixturesInPlace refuse.
    if (!WriteShape(i, builder, shape)) continue;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;  // the body's mass is set separately
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = isTrigger_;
    def.filter.categoryBits = static_cast<std::uint16_t>(layer_);  // read by the world's contact filter
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixtures_.push_back(body->CreateFixture(&def));
  }
  if (fixtures_.empty()) Log::Warning("collider '" + gameObject()->name() + "' has no usable shape");
}

// Returns false when the existing fixtures cannot take the new geometry, and the caller must then
// rebuild them for it to show.
bool Collider2D::UpdateFixturesInPlace(const Transform::Affine& toBody) {
  // Box2D keeps contacts across shape edits as long as the vertex counts stay.
  if (fixtures_.empty() || fixtures_.size() != static_cast<std::size_t>(shapeCount())) return false;
  const ShapeBuilder builder(toBody);
  // This pass only checks, so a failure at a later shape leaves all fixtures unedited; the next
  // pass writes.
  for (std::size_t i = 0; i < fixtures_.size(); ++i) {
    AnyShape storage;
    b2Shape& fresh = storage.Of(shapeType());
    b2Shape& current = *fixtures_[i]->GetShape();
    if (!WriteShape(static_cast<int>(i), builder, fresh) || !SameVertexCount(fresh, current)) return false;
  }
  for (std::size_t i = 0; i < fixtures_.size(); ++i) {
    AnyShape storage;
    b2Shape& fresh = storage.Of(shapeType());
    WriteShape(static_cast<int>(i), builder, fresh);
    CopyShape(fresh, *fixtures_[i]->GetShape());
  }
  // Re-setting the pose refreshes the broad-phase boxes of the edited shapes.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  // A sleeping body would otherwise not react to its new shape until something else woke it.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  return true;
}

// Needs a body. Its contact list covers all its fixtures, so contacts of other colliders on it are
// filtered out, as are pairs whose boxes overlap without the shapes touching.
bool Collider2D::Touching() const {
  for (const b2ContactEdge* e = body_->GetContactList(); e != nullptr; e = e->next) {
    const b2Contact* c = e->contact;
    if (c->IsTouching() && (FromFixture(c->GetFixtureA()) == this || FromFixture(c->GetFixtureB()) == this)) {
      return true;
    }
  }
  return false;
}

// Must run while body_ is still the body that owns the fixtures.
void Collider2D::DestroyFixtures() {
  for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  fixtures_.clear();
}

void Collider2D::ApplyMaterial() {
  const PhysicsMaterial2D material = effectiveMaterial();
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
  }
  // Box2D mixes materials when a contact starts; running contacts must be told.
  if (body_ == nullptr) return;
  for (b2ContactEdge* e = body_->GetContactList(); e != nullptr; e = e->next) {
    b2Contact* c = e->contact;
    if (FromFixture(c->GetFixtureA()) == this || FromFixture(c->GetFixtureB()) == this) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
}

void Collider2D::Refilter() {
  b2Filter filter;
  // The layer goes in as a plain number, not a bit, as in CreateFixtures: layer 5 stores 5, not
  // 32.
  filter.categoryBits = static_cast<std::uint16_t>(layer_);
  for (b2Fixture* f : fixtures_) f->SetFilterData(filter);  // also makes Box2D filter its pairs again
}

}  // namespace engine
