/*
 * Keeps a rigidbody's settings in its own fields and forwards them to whatever simulates it,
 * either a Box2D body or a slot in the world's swept pass. The velocity and tuning setters store
 * their value first, so it survives while nothing is attached, and CreateBody builds a new body
 * from the stored values. KeepStateOnDetach copies live velocities back into the fields. Lengths
 * and angles are converted where they cross into Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseSync.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
    case RigidbodyType2D::Swept:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->AttachBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_ != nullptr) world_->DetachBody(*this, true);
}

void Rigidbody2D::OnDestroy() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->ReleaseColliders(*this);
}

void Rigidbody2D::OnTransformParentChanged() {
  // A swept body watches its parent's pose, not which object that is.
  if (sweptSlot_ >= 0) world_->sweptPass_.Place(*this);
}

b2Body* Rigidbody2D::CreateBody(PhysicsWorld& world) {
  syncedPose_ = PoseSync::PoseOf(*transform());
  b2BodyDef def;
  def.type = ToBox2D(type_);
  def.position = ToMetres({syncedPose_.x, syncedPose_.y});
  def.angle = syncedPose_.rotation * kDegToRad;
  def.linearVelocity = ToMetres(velocity_);
  def.angularVelocity = angularVelocity_ * kDegToRad;
  def.gravityScale = gravityScale_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.allowSleep = world.settings().allowSleeping;
  def.bullet = detection_ == CollisionDetectionMode2D::Continuous && world.settings().timeOfImpact;
  // Lets code that holds only the b2Body find this object, so the pointer is good only while this
  // object stays alive at its address.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  return world.box2d().CreateBody(&def);
}

void Rigidbody2D::ApplyMass() {
  if (body_ == nullptr || type_ != RigidbodyType2D::Dynamic) return;
  // Recomputes mass and inertia from the current fixtures, so the scaling below does not start
  // from values set by an earlier call.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // Fixtures without mass would make the ratio below divide by zero.
  if (md.mass <= 0.0f || mass_ <= 0.0f) return;
  // Keep the shapes' distribution, scaled to the mass asked for.
  md.I *= mass_ / md.mass;
  // Overwritten only after the ratio has used it. With a fixture mass of 4, inertia 2 and a
  // requested mass of 1, the ratio 0.25 gives inertia 0.5.
  md.mass = mass_;
  body_->SetMassData(&md);
}

// Has to run while the slot or body still exists, because the live velocity is read from there. A
// swept body has no b2Body, so its stored angular velocity stays as it was.
void Rigidbody2D::KeepStateOnDetach() {
  if (sweptSlot_ >= 0) velocity_ = world_->sweptPass_.velocity(*this);
  if (body_ == nullptr) return;
  velocity_ = ToUnits(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::set_bodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (!attached()) return;
  PhysicsWorld* world = world_;
  // type_ already holds the new type here, whereas KeepStateOnDetach and attached() go by the slot
  // and the body, which still reflect the old one.
  world->DetachBody(*this, true);
  if (isActiveAndEnabled() && world == PhysicsWorld::current()) world->AttachBody(*this);
}

Vector2 Rigidbody2D::velocity() const {
  if (sweptSlot_ >= 0) return world_->sweptPass_.velocity(*this);
  return body_ != nullptr ? ToUnits(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::set_velocity(Vector2 v) {
  velocity_ = v;
  if (sweptSlot_ >= 0) world_->sweptPass_.set_velocity(*this, v);
  if (body_ == nullptr) return;
  body_->SetLinearVelocity(ToMetres(v));
  // A zero velocity leaves a sleeping body asleep.
  if (v.sqrMagnitude() > 0.0f) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  return body_ != nullptr ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::set_angularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_ == nullptr) return;
  body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
  if (degreesPerSecond != 0.0f) body_->SetAwake(true);
}

void Rigidbody2D::set_gravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::set_mass(float mass) {
  // Zero, negative and NaN masses all fail the comparison and become 0.0001, which leaves
  // ApplyMass a positive value to scale to.
  mass_ = mass > 0.0f ? mass : 0.0001f;
  ApplyMass();
}

void Rigidbody2D::set_drag(float drag) {
  drag_ = drag;
  if (body_ != nullptr) body_->SetLinearDamping(drag);
}

void Rigidbody2D::set_angularDrag(float drag) {
  angularDrag_ = drag;
  if (body_ != nullptr) body_->SetAngularDamping(drag);
}

void Rigidbody2D::set_freezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_ == nullptr) return;
  body_->SetFixedRotation(freeze);
  // Changing the fixed-rotation flag makes Box2D recompute the mass from the fixtures, so the
  // requested mass has to be applied again.
  ApplyMass();
}

void Rigidbody2D::set_collisionDetectionMode(CollisionDetectionMode2D mode) {
  detection_ = mode;
  if (body_ == nullptr) return;
  body_->SetBullet(mode == CollisionDetectionMode2D::Continuous && world_->settings().timeOfImpact);
}

void Rigidbody2D::set_sharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = material;
  if (body_ == nullptr) return;
  for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    Collider2D* c = Collider2D::FromFixture(f);
    // Matching only a collider's first fixture applies the material once per collider, however
    // many fixtures it owns.
    if (!c->sharedMaterial() && c->fixtures_.front() == f) c->ApplyMaterial();
  }
}

Vector2 Rigidbody2D::position() const {
  if (sweptSlot_ >= 0) return world_->sweptPass_.position(*this);
  if (body_ != nullptr) return ToUnits(body_->GetPosition());
  return const_cast<Rigidbody2D*>(this)->transform()->position();
}

void Rigidbody2D::set_position(Vector2 p) {
  Transform* t = transform();
  t->set_position({p.x, p.y, t->position().z});
  if (sweptSlot_ >= 0) world_->sweptPass_.Place(*this);
  if (body_ == nullptr) return;
  // Taken after the transform has moved and then given to the body as well, so a later WriteBack
  // does not mistake the teleport for simulated motion.
  syncedPose_ = PoseSync::PoseOf(*t);
  PoseSync::Push(*body_, syncedPose_);
}

float Rigidbody2D::rotation() const {
  if (body_ != nullptr) return body_->GetAngle() * kRadToDeg;
  return const_cast<Rigidbody2D*>(this)->transform()->rotationZ();
}

void Rigidbody2D::set_rotation(float degrees) {
  Transform* t = transform();
  t->set_rotationZ(degrees);
  if (sweptSlot_ >= 0) world_->sweptPass_.Place(*this);
  if (body_ == nullptr) return;
  syncedPose_ = PoseSync::PoseOf(*t);
  PoseSync::Push(*body_, syncedPose_);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Without a Box2D body the force is dropped, not stored for a later attach.
  if (body_ == nullptr) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(ToMetres(force), true);
  } else {
    body_->ApplyForceToCenter(ToMetres(force), true);
  }
}

bool Rigidbody2D::IsAwake() const { return sweptSlot_ >= 0 || (body_ != nullptr && body_->IsAwake()); }

void Rigidbody2D::WakeUp() {
  if (body_ != nullptr) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (body_ != nullptr) body_->SetAwake(false);
}

}  // namespace engine
