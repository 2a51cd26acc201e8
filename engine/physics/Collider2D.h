#pragma once
#include <box2d/b2_shape.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/physics/BodyPose.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

// Base of every 2D collider. While enabled and active it is part of the current
// PhysicsWorld: on the Box2D body of the nearest Rigidbody2D on its object or an
// ancestor, or else on a static body of its own that follows its transform.
// Its shape follows the object's world transform, scale included.
//
// Disabling it, deactivating its object or destroying it ends its contacts at once
// with exit messages to both sides. Changing isTrigger does the same and the pair
// enters again after the next step; size, radius and offset changes keep contacts.
class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 offset);
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool trigger);
  // Without a material of its own the collider uses its body's, then the default.
  std::optional<PhysicsMaterial2D> sharedMaterial() const { return material_; }
  void set_sharedMaterial(std::optional<PhysicsMaterial2D> material);
  PhysicsMaterial2D effectiveMaterial() const;

  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // True while the collider takes part in the physics world.
  bool attached() const { return world_ != nullptr; }
  // World-space bounding box of the collider's shapes; empty when not attached.
  Rect bounds() const;
  bool OverlapPoint(Vector2 point) const;
  // Colliders currently touching this one (after the last delivered messages).
  int touchingCount() const { return linkCount_; }

  // The collider a Box2D fixture belongs to.
  static Collider2D* FromFixture(const b2Fixture* fixture);
  // Changes whenever the collider enters or leaves the world.
  std::uint32_t attachSerial() const { return serial_; }
  // The layer its fixtures were last filtered with.
  int filterLayer() const { return layer_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 protected:
  Collider2D() = default;
  virtual b2Shape::Type shapeType() const = 0;
  virtual int shapeCount() const { return 1; }
  // Writes shape `index` (of shapeType()) into `shape`; false when the geometry is degenerate.
  virtual bool WriteShape(int index, const ShapeBuilder& builder, b2Shape& shape) const = 0;
  // Derived setters call this after changing the geometry.
  void GeometryChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class ContactDispatcher;
  friend class ContactRecorder;
  friend class KinematicOverlapPass;
  friend class SweptBodyPass;

  // Fixture management, called by the world.
  void CreateFixtures(b2Body* body, const Transform::Affine& toBody);
  bool UpdateFixturesInPlace(const Transform::Affine& toBody);
  void DestroyFixtures();
  // Some Box2D contact of its shapes touches.
  bool Touching() const;
  void ApplyMaterial();
  void Refilter();

  Vector2 offset_{};
  bool isTrigger_ = false;
  std::optional<PhysicsMaterial2D> material_;

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;  // the rigidbody's body, or ownBody; none on a swept body
  bool ownsBody_ = false;   // a static body of its own
  std::vector<b2Fixture*> fixtures_;
  int linkHead_ = -1;  // its contact links in the dispatcher's pool
  int linkCount_ = 0;
  std::uint32_t serial_ = 0;  // bumped on every attach and detach
  int layer_ = 0;             // layer the fixtures were filtered with
  int worldIndex_ = -1;
  BodyPose syncedPose_{};  // own static body only
  Transform::Affine syncedMatrix_{};
  Transform::Affine shapeMatrix_{};
};

}  // namespace engine
