/*
 * Runs the fixed step and keeps the lists of bodies and colliders that take part in it. Transforms
 * flow into Box2D through SyncTransforms and come back through WriteBack, with the last synced
 * pose or matrix telling which side has moved. Colliders join the body of the nearest Rigidbody2D
 * above them, a static body of their own, or the swept list, which has no Box2D shapes. Detaching
 * can send messages that run game code, so membership is updated before they go out, and loops
 * around them work from weak references and check each collider again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxQuery.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PointQuery.h"
#include "engine/physics/PoseSync.h"
#include "engine/physics/RaycastQuery.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
PhysicsWorld* g_current = nullptr;
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

// Constant-time removal that does not keep order: the last item fills the hole. Removing B from
// {A, B, C} gives {A, C} with C's index set to 1. The item's worldIndex_ must be its slot in this
// very list. It is reset last because an item at the end is moved onto itself first.
template <typename T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  auto i = static_cast<std::size_t>(item.worldIndex_);
  list[i] = list.back();
  list[i]->worldIndex_ = static_cast<int>(i);
  list.pop_back();
  item.worldIndex_ = -1;
}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings, int systemOrder)
    : settings_(settings),
      world_(ToMetres(settings.gravity)),
      recorder_(*this, dispatcher_),
      overlapPass_(*this, dispatcher_),
      sweptPass_(*this, dispatcher_) {
  layerMasks_.fill(0xffffffffu);
  world_.SetContactListener(&recorder_);
  world_.SetContactFilter(&recorder_);
  world_.SetAllowSleeping(settings_.allowSleeping);
  // No body has joined yet, so this only sets the Box2D world's flag; bodies are covered when the
  // settings change.
  ApplyContinuousMode();
  bodies_.reserve(1024);
  colliders_.reserve(2048);
  sweptColliders_.reserve(1024);
  found_.reserve(16);
  pending_.reserve(16);
  if (g_current != nullptr) Log::Warning("a second PhysicsWorld replaces the current one");
  g_current = this;
  // Without a runtime the world is not registered as a system, and its owner has to call Simulate.
  runtime_ = Runtime::TryCurrent();
  if (runtime_ != nullptr) runtime_->AddSystem(this, systemOrder);
}

PhysicsWorld::~PhysicsWorld() {
  // The runtime may have gone or been replaced since construction, so the stored pointer is used
  // only if it is still the current one.
  if (runtime_ != nullptr && Runtime::TryCurrent() == runtime_) runtime_->RemoveSystem(this);
  // Box2D frees every body with the world; the components only forget theirs.
  colliders_.insert(colliders_.end(), sweptColliders_.begin(), sweptColliders_.end());
  sweptColliders_.clear();
  for (Collider2D* c : colliders_) {
    dispatcher_.DropAll(*c);
    c->fixtures_.clear();
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    c->ownsBody_ = false;
    c->worldIndex_ = -1;
    ++c->serial_;
  }
  for (Rigidbody2D* rb : bodies_) {
    // Runs while body_ still points at a live Box2D body, which is freed only when world_ is
    // destroyed after this destructor's body.
    rb->KeepStateOnDetach();
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    rb->worldIndex_ = -1;
  }
  sweptPass_.ForgetAll();
  // A world created later has already taken this place and must keep it.
  if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

void PhysicsWorld::set_settings(const PhysicsSettings& settings) {
  settings_ = settings;
  world_.SetGravity(ToMetres(settings_.gravity));
  world_.SetAllowSleeping(settings_.allowSleeping);
  ApplyContinuousMode();
}

void PhysicsWorld::set_gravity(Vector2 g) {
  settings_.gravity = g;
  world_.SetGravity(ToMetres(g));
}

// A bullet flag matters only with the time-of-impact solver, so it is set for Continuous bodies
// while that solver is on and cleared for all when it is off.
void PhysicsWorld::ApplyContinuousMode() {
  const bool toi = settings_.timeOfImpact;
  world_.SetContinuousPhysics(toi);
  for (Rigidbody2D* rb : bodies_) {
    rb->body_->SetBullet(toi && rb->collisionDetectionMode() == CollisionDetectionMode2D::Continuous);
  }
}

// --- layer matrix --------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be between 0 and 31");
    return;
  }
  auto ua = static_cast<std::size_t>(a);
  auto ub = static_cast<std::size_t>(b);
  // The matrix is kept symmetric, so both rows change: ignoring layers 3 and 5 clears bit 5 in row
  // 3 and bit 3 in row 5. LayersCollide can then read either row.
  if (ignore) {
    layerMasks_[ua] &= ~(1u << b);
    layerMasks_[ub] &= ~(1u << a);
  } else {
    layerMasks_[ua] |= 1u << b;
    layerMasks_[ub] |= 1u << a;
  }
  // Swept colliders are left out because they have no fixtures to filter.
  for (Collider2D* c : colliders_) c->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !LayersCollide(a, b);
}

std::uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
  return layer >= 0 && layer <= 31 ? layerMasks_[static_cast<std::size_t>(layer)] : 0u;
}

void PhysicsWorld::SetLayerCollisionMask(int layer, std::uint32_t mask) {
  if (layer < 0 || layer > 31) {
    Log::Error("SetLayerCollisionMask: layer must be between 0 and 31");
    return;
  }
  // Going pair by pair also updates the other layers' rows. A mask of 5 (binary 101) leaves the
  // layer colliding with layers 0 and 2 only. Each of the 32 calls refilters every collider, so
  // this is for setup rather than for each frame.
  for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, ((mask >> other) & 1u) == 0);
}

// --- stepping --------------------------------------------------------------------

void PhysicsWorld::OnFixedStep() { Simulate(Time::fixedDeltaTime()); }

void PhysicsWorld::Simulate(float dt) {
  if (stepping_ || dispatcher_.delivering()) {
    Log::Error("PhysicsWorld::Simulate cannot run inside a physics message");
    return;
  }
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  SyncTransforms();
  const int n = SubStepCount(dt);
  const float h = dt / static_cast<float>(n);
  // While this is set, queries skip SyncTransforms and a nested Simulate is refused, so bodies are
  // not moved by code in the middle of a step.
  stepping_ = true;
  for (int i = 0; i < n; ++i) {
    NoteSpeeds();
    world_.Step(h, settings_.velocityIterations, settings_.positionIterations);
    HoldSpeeds();
  }
  // Runs once over the whole dt, after the last sub-step, so swept bodies meet the others at their
  // final positions.
  sweptPass_.Run(dt);
  stepping_ = false;
  lastSubSteps_ = n;
  for (Rigidbody2D* rb : bodies_) WriteBack(*rb);
  overlapPass_.Run(bodies_);
  // The overlap pass must run first: its epoch marks the kinematic pairs still overlapping in this
  // step.
  dispatcher_.Deliver(overlapPass_.epoch());
}

void PhysicsWorld::NoteSpeeds() {
  if (!settings_.staticBouncesAddNoSpeed) return;
  for (Rigidbody2D* rb : bodies_) {
    if (rb->body_ != nullptr) rb->speedBeforeStep2_ = rb->body_->GetLinearVelocity().LengthSquared();
  }
}

namespace {

// Touching only static bodies, none of them more than perfectly bouncy.
bool OnlyStaticBounces(b2Body& body) {
  // Contacts that exert no push (not touching, disabled or sensors) do not count. A body with no
  // other contacts therefore passes, and its speed is held too.
  for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
    const b2Contact* c = edge->contact;
    if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
      continue;
    if (edge->other->GetType() != b2_staticBody || c->GetRestitution() > 1.0f) return false;
  }
  return true;
}

}  // namespace

void PhysicsWorld::HoldSpeeds() {
  if (!settings_.staticBouncesAddNoSpeed) return;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (body == nullptr || body->GetType() != b2_dynamicBody || body->GetGravityScale() != 0.0f ||
        body->GetLinearDamping() != 0.0f) {
      continue;
    }
    const b2Vec2 v = body->GetLinearVelocity();
    const float speed2 = v.LengthSquared();
    // The noted value is never negative, so speed2 is above zero here and the division below is
    // sound.
    if (speed2 > rb->speedBeforeStep2_ && OnlyStaticBounces(*body)) {
      // Scales the velocity without turning it. With squared speeds of 9 before and 16 after, the
      // factor is sqrt(9/16) = 0.75, which brings speed 4 back to 3.
      body->SetLinearVelocity(std::sqrt(rb->speedBeforeStep2_ / speed2) * v);
    }
  }
}

int PhysicsWorld::SubStepCount(float dt) const {
  int n = std::max(1, settings_.subSteps);
  if (!(settings_.maxTravelPerSubStep > 0.0f)) return n;
  float fastest = 0.0f;  // squared, metres per second
  for (const Rigidbody2D* rb : bodies_) {
    if (rb->collisionDetectionMode() != CollisionDetectionMode2D::Continuous) continue;
    fastest = std::max(fastest, rb->body_->GetLinearVelocity().LengthSquared());
  }
  // A body at 20 metres per second with dt 0.02 travels 20 * 100 * 0.02 = 40 units; a limit of 15
  // units then needs ceil(2.67) = 3 sub-steps.
  const float travel = std::sqrt(fastest) * kUnitsPerMetre * dt;
  const auto needed = static_cast<int>(std::ceil(travel / settings_.maxTravelPerSubStep));
  // maxSubSteps caps only the extra sub-steps: with subSteps at 10 and maxSubSteps at 8 the result
  // stays 10.
  return std::clamp(std::max(n, needed), 1, std::max(n, settings_.maxSubSteps));
}

void PhysicsWorld::SyncTransforms() {
  // Bodies go first because a collider's shape is worked out relative to its body's pose, which
  // must be up to date by then.
  for (Rigidbody2D* rb : bodies_) {
    BodyPose now = PoseSync::PoseOf(*rb->transform());
    if (now == rb->syncedPose_) continue;
    PoseSync::Push(*rb->body_, now);
    rb->syncedPose_ = now;
  }
  for (Collider2D* c : colliders_) SyncCollider(*c);
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  Transform& t = *c.transform();
  if (c.ownsBody_) {
    BodyPose now = PoseSync::PoseOf(t);
    if (!(now == c.syncedPose_)) {
      PoseSync::Push(*c.body_, now);
      c.syncedPose_ = now;
    }
  }
  if (c.gameObject()->layer() != c.layer_) {
    c.layer_ = c.gameObject()->layer();
    c.Refilter();
  }
  // A collider on its body's object only reshapes when scale or rotation change;
  // one on a child also when it moves relative to the body.
  const Transform::Affine& m = t.worldMatrix();
  // rigidbody_ is null exactly when the collider owns its body, so testing ownsBody_ first guards
  // the access after it.
  const bool onBodyObject = c.ownsBody_ || c.rigidbody_->gameObject() == c.gameObject();
  if (onBodyObject ? PoseSync::LinearEqual(m, c.syncedMatrix_) : PoseSync::Equal(m, c.syncedMatrix_)) return;
  c.syncedMatrix_ = m;
  // A child carried along with its body gets a new world matrix but the same place on the body, so
  // its shape stays. shapeMatrix_ is left as the fixtures were built, so small changes add up
  // against it until they call for a refresh.
  if (PoseSync::Near(PoseSync::ToBody(m, *c.body_), c.shapeMatrix_)) return;
  RefreshShape(c);
}

void PhysicsWorld::WriteBack(Rigidbody2D& rb) {
  if (rb.type_ == RigidbodyType2D::Static || !rb.body_->IsAwake()) return;
  PoseSync::WriteBack(*rb.transform(), *rb.body_, rb.freezeRotation_, rb.syncedPose_);
}

// --- membership ------------------------------------------------------------------

void PhysicsWorld::AttachCollider(Collider2D& c) {
  if (c.world_ != nullptr) return;
  Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
  if (rb != nullptr && !rb->attached()) return;  // joins when its body does
  Transform& t = *c.transform();
  // AttachBody gives a swept body its slot before adopting colliders, so this test already holds
  // for them.
  if (rb != nullptr && rb->sweptSlot_ >= 0) {  // no Box2D shapes: the swept pass moves it
    c.world_ = this;
    c.rigidbody_ = rb;
    c.body_ = nullptr;
    c.ownsBody_ = false;
    ++c.serial_;
    c.layer_ = c.gameObject()->layer();
    c.syncedMatrix_ = t.worldMatrix();
    c.worldIndex_ = static_cast<int>(sweptColliders_.size());
    sweptColliders_.push_back(&c);
    sweptPass_.ColliderJoined(c);
    return;
  }
  b2Body* body = rb != nullptr ? rb->body_ : nullptr;
  // With no Rigidbody2D above it, the collider gets a static body of its own at its object's pose;
  // ownsBody_ records that DetachCollider must destroy it.
  if (body == nullptr) {
    c.syncedPose_ = PoseSync::PoseOf(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToMetres({c.syncedPose_.x, c.syncedPose_.y});
    def.angle = c.syncedPose_.rotation * kDegToRad;
    body = world_.CreateBody(&def);
  }
  c.world_ = this;
  c.rigidbody_ = rb;
  c.body_ = body;
  c.ownsBody_ = rb == nullptr;
  ++c.serial_;
  c.layer_ = c.gameObject()->layer();
  c.syncedMatrix_ = t.worldMatrix();
  // Fixtures live in the body's space, so the world matrix is converted before they are created.
  c.shapeMatrix_ = PoseSync::ToBody(c.syncedMatrix_, *body);
  c.CreateFixtures(body, c.shapeMatrix_);
  c.worldIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  if (rb != nullptr) {
    // The new fixtures change the mass, and a sleeping body has to wake to respond to its new
    // shape.
    rb->ApplyMass();
    body->SetAwake(true);
  }
}

void PhysicsWorld::DetachCollider(Collider2D& c, bool notify) {
  if (c.world_ != this) return;
  // Kept in a local because the collider's own pointer is cleared before the messages that still
  // need it.
  Rigidbody2D* rb = c.rigidbody_;
  // A null body_ on an attached collider means it is in the swept list; the index is valid only
  // there.
  if (c.body_ == nullptr) {
    SwapRemove(sweptColliders_, c);
    if (rb != nullptr && rb->sweptSlot_ >= 0) sweptPass_.ColliderLeft(c);
  } else {
    SwapRemove(colliders_, c);
  }
  // Destroying a body frees its fixtures as well, so the collider just forgets its pointers. On a
  // shared body only its own fixtures go.
  if (c.ownsBody_) {
    c.fixtures_.clear();
    world_.DestroyBody(c.body_);
  } else {
    c.DestroyFixtures();
  }
  ++c.serial_;
  c.world_ = nullptr;
  c.body_ = nullptr;
  c.ownsBody_ = false;
  c.rigidbody_ = nullptr;
  if (rb != nullptr && rb->attached()) rb->ApplyMass();
  // Comes last, so message handlers see a collider that has fully left and may attach it again.
  if (notify) {
    dispatcher_.EndAll(c, rb);
  } else {
    dispatcher_.DropAll(c);
  }
}

void PhysicsWorld::ReattachCollider(Collider2D& c) {
  // Messages sent by the detach may destroy the collider, so the weak reference is tested before c
  // is touched again.
  Ref<Collider2D> ref(&c);
  DetachCollider(c, true);
  if (ref && c.isActiveAndEnabled()) AttachCollider(c);
}

void PhysicsWorld::RefreshShape(Collider2D& c) {
  if (c.body_ == nullptr) {
    if (c.rigidbody_ != nullptr && c.rigidbody_->sweptSlot_ >= 0) sweptPass_.ShapeChanged(c);
    return;
  }
  c.shapeMatrix_ = PoseSync::ToBody(c.transform()->worldMatrix(), *c.body_);
  // Edited in place, a shape keeps its contacts but also its old broad-phase box,
  // which Box2D never shrinks; one touching nothing is simply made again.
  if (c.Touching()) {
    // If the fixtures cannot be edited in place, control falls through and they are rebuilt, at
    // the cost of their contacts.
    if (c.UpdateFixturesInPlace(c.shapeMatrix_)) {
      if (c.rigidbody_ != nullptr) c.rigidbody_->ApplyMass();
      return;
    }
  }
  c.DestroyFixtures();
  c.CreateFixtures(c.body_, c.shapeMatrix_);
  if (c.rigidbody_ != nullptr) c.rigidbody_->ApplyMass();
}

void PhysicsWorld::AttachBody(Rigidbody2D& rb) {
  if (rb.attached()) return;
  rb.world_ = this;
  if (rb.type_ == RigidbodyType2D::Swept) {
    // Must come before AdoptColliders, since AttachCollider picks the swept path by the slot given
    // here.
    sweptPass_.Add(rb, rb.velocity_);
    AdoptColliders(rb);
    return;
  }
  rb.body_ = rb.CreateBody(*this);
  rb.worldIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  AdoptColliders(rb);
}

void PhysicsWorld::AdoptColliders(Rigidbody2D& rb) {
  // Colliders already in the world as static bodies (or waiting) move onto this body.
  // Messages sent meanwhile may enable other bodies: the pending list is a stack.
  const std::size_t start = pending_.size();
  found_.clear();
  rb.gameObject()->GetComponentsInChildren(found_, false);
  for (Collider2D* c : found_) {
    // A collider below a nested Rigidbody2D belongs to that nearer body and is left alone.
    if (c->isActiveAndEnabled() && c->rigidbody_ != &rb && c->GetComponentInParent<Rigidbody2D>() == &rb) {
      pending_.emplace_back(c);
    }
  }
  const std::size_t end = pending_.size();
  // Walks by index because nested calls may grow pending_ and move its storage. They push above
  // end and cut back to their own start, so this range stays intact.
  for (std::size_t i = start; i < end; ++i) {
    if (Collider2D* c = pending_[i].get()) DetachCollider(*c, true);
    // Read again because the detach messages may have destroyed the collider, switched it off or
    // detached the body itself.
    Collider2D* c = pending_[i].get();
    if (c != nullptr && c->isActiveAndEnabled() && rb.attached()) AttachCollider(*c);
  }
  pending_.resize(start);
}

void PhysicsWorld::DetachBody(Rigidbody2D& rb, bool notify) {
  if (rb.world_ != this || !rb.attached()) return;
  rb.KeepStateOnDetach();
  if (rb.sweptSlot_ >= 0) {
    sweptPass_.Remove(rb);  // colliders enabled by messages below wait instead of joining
    // Its colliders have no fixtures to find them by; messages may change the hierarchy.
    const std::size_t start = pending_.size();
    found_.clear();
    rb.gameObject()->GetComponentsInChildren(found_, true);
    for (Collider2D* c : found_) {
      if (c->rigidbody_ == &rb && c->world_ == this) pending_.emplace_back(c);
    }
    const std::size_t end = pending_.size();
    for (std::size_t i = start; i < end; ++i) {
      Collider2D* c = pending_[i].get();
      // An earlier collider's messages may have moved this one to another body, so its membership
      // is checked again.
      if (c != nullptr && c->rigidbody_ == &rb && c->world_ == this) DetachCollider(*c, notify);
    }
    pending_.resize(start);
    rb.world_ = nullptr;
    return;
  }
  b2Body* body = rb.body_;
  rb.body_ = nullptr;  // colliders enabled by messages below wait instead of joining
  // Leaves the list before any message goes out, so code walking bodies_ does not meet an entry
  // whose body_ is null.
  SwapRemove(bodies_, rb);
  while (b2Fixture* f = body->GetFixtureList()) DetachCollider(*Collider2D::FromFixture(f), notify);
  // The loop above has detached every collider by now, so none still points into the body being
  // freed.
  world_.DestroyBody(body);
  rb.world_ = nullptr;
}

void PhysicsWorld::ReleaseColliders(Rigidbody2D& rb) {
  // The body is gone for good: its enabled colliders become static ones.
  const std::size_t start = pending_.size();
  found_.clear();
  rb.gameObject()->GetComponentsInChildren(found_, false);
  for (Collider2D* c : found_) pending_.emplace_back(c);
  const std::size_t end = pending_.size();
  for (std::size_t i = start; i < end; ++i) {
    Collider2D* c = pending_[i].get();
    // AttachCollider searches the parents afresh, so a collider below an outer Rigidbody2D joins
    // that body instead of becoming static.
    if (c != nullptr && c->isActiveAndEnabled() && !c->attached()) AttachCollider(*c);
  }
  pending_.resize(start);
}

// --- queries ----------------------------------------------------------------------

bool PhysicsWorld::QueryAccepts(const Collider2D& c, int layerMask) const {
  // Reads the object's present layer, not the cached layer_, so a layer change counts in queries
  // even before the next sync.
  if ((static_cast<std::uint32_t>(layerMask) & (1u << c.gameObject()->layer())) == 0) return false;
  return settings_.queriesHitTriggers || !c.isTrigger();
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  // Pushing poses in the middle of a step would disturb the bodies being solved, so a query made
  // then sees them as they stand.
  if (settings_.autoSyncTransforms && !stepping_) SyncTransforms();
  RaycastQuery query(*this, layerMask);
  return query.Run(origin, direction, distance);
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
  if (settings_.autoSyncTransforms && !stepping_) SyncTransforms();
  PointQuery query(*this, layerMask);
  return query.Topmost(point);
}

int PhysicsWorld::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out, int layerMask) {
  if (settings_.autoSyncTransforms && !stepping_) SyncTransforms();
  PointQuery query(*this, layerMask);
  return query.All(point, out);
}

int PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& out,
                                int layerMask) {
  if (settings_.autoSyncTransforms && !stepping_) SyncTransforms();
  BoxQuery query(*this, layerMask);
  return query.All(center, size, angle, out);
}

}  // namespace engine
