#pragma once
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One point of a contact, as seen by the collider that receives the message.
class ContactPoint2D {
 public:
  ContactPoint2D() = default;
  ContactPoint2D(Vector2 point, Vector2 normal, float separation, Collider2D* collider,
                 Collider2D* otherCollider, Rigidbody2D* rigidbody, Vector2 relativeVelocity)
      : point_(point),
        normal_(normal),
        separation_(separation),
        relativeVelocity_(relativeVelocity),
        collider_(collider),
        otherCollider_(otherCollider),
        rigidbody_(rigidbody) {}

  // World point, midway between the two surfaces.
  Vector2 point() const { return point_; }
  // Unit normal pointing from the other collider towards the receiving one.
  Vector2 normal() const { return normal_; }
  // Negative when the shapes overlap.
  float separation() const { return separation_; }
  Vector2 relativeVelocity() const { return relativeVelocity_; }
  // The other collider, the receiving collider and the other collider's body.
  Collider2D* collider() const { return collider_; }
  Collider2D* otherCollider() const { return otherCollider_; }
  Rigidbody2D* rigidbody() const { return rigidbody_; }

 private:
  Vector2 point_{};
  Vector2 normal_{};
  float separation_ = 0.0f;
  Vector2 relativeVelocity_{};
  Collider2D* collider_ = nullptr;
  Collider2D* otherCollider_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
};

}  // namespace engine
