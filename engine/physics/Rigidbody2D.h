#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;

namespace engine {

class PhysicsWorld;

// Swept: a weightless circle that only bounces, moved by the runtime's exact
// sweep instead of Box2D's solver, with no Box2D body at all (see SweptBodyPass
// for its contract).
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2, Swept = 3 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A Box2D body driven by the current PhysicsWorld (a Swept one is the runtime's
// own, see SweptBodyPass). Colliders on its object and on descendants without a
// nearer Rigidbody2D become its shapes.
//
// Its transform and its body agree before each step: a transform moved by code
// (or the object's parent) moves the body there; after the step dynamic and
// moving kinematic bodies write their pose back. Disabling it (simulated false)
// takes it and its colliders out of the world; velocities are kept meanwhile.
// Changing the body type ends its contacts, which are found again by the next step.
//
// A Swept body's pose and velocity are kept by the world's SweptBodyPass:
// position(), velocity() and their setters read and write it there (pose and
// velocity carry over when the type changes or the body is disabled and enabled
// again, as in a pool). Gravity, mass, drag, forces, sleep and spin do not
// apply to it (IsAwake() is true); its rotation is its transform's.
class Rigidbody2D : public Behaviour {
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void set_bodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void set_isKinematic(bool k) { set_bodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  bool simulated() const { return enabled(); }
  void set_simulated(bool s) { set_enabled(s); }

  // Units per second; angular velocity in degrees per second.
  Vector2 velocity() const;
  void set_velocity(Vector2 v);
  float angularVelocity() const;
  void set_angularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void set_gravityScale(float scale);
  float mass() const { return mass_; }
  void set_mass(float mass);
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void set_freezeRotation(bool freeze);
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void set_collisionDetectionMode(CollisionDetectionMode2D mode);
  // Used by this body's colliders that have no material of their own.
  std::optional<PhysicsMaterial2D> sharedMaterial() const { return material_; }
  void set_sharedMaterial(std::optional<PhysicsMaterial2D> material);

  // The body's pose; setting it teleports body and transform together.
  Vector2 position() const;
  void set_position(Vector2 p);
  float rotation() const;
  void set_rotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  bool attached() const { return body_ != nullptr || sweptSlot_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  friend class PhysicsWorld;
  friend class KinematicOverlapPass;
  friend class SweptBodyPass;
  b2Body* CreateBody(PhysicsWorld& world);
  void ApplyMass();
  void KeepStateOnDetach();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  Vector2 velocity_{};
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  std::optional<PhysicsMaterial2D> material_;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;  // none for a swept body
  int worldIndex_ = -1;
  int sweptSlot_ = -1;  // a swept body's mover in the world's SweptBodyPass
  BodyPose syncedPose_{};
  float speedBeforeStep2_ = 0.0f;  // squared, metres per second
};

}  // namespace engine
