#pragma once
#include <array>
#include <span>

#include "engine/core/Vector2.h"
#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// What OnCollisionEnter2D/OnCollisionExit2D receive, from the receiver's side:
// collider() is the other collider, otherCollider() the receiver's own.
// Valid only during the call; keep handles, not pointers, beyond it.
struct Collision2D {
 public:
  static constexpr int kMaxContacts = 2;

  Collision2D() = default;
  Collision2D(Collider2D* collider, Collider2D* otherCollider, Rigidbody2D* rigidbody,
              Rigidbody2D* otherRigidbody, Vector2 relativeVelocity)
      : collider_(collider),
        otherCollider_(otherCollider),
        rigidbody_(rigidbody),
        otherRigidbody_(otherRigidbody),
        relativeVelocity_(relativeVelocity) {}

  Collider2D* collider() const { return collider_; }
  Collider2D* otherCollider() const { return otherCollider_; }
  Rigidbody2D* rigidbody() const { return rigidbody_; }
  Rigidbody2D* otherRigidbody() const { return otherRigidbody_; }
  GameObject* gameObject() const;
  Transform* transform() const;
  // Velocity of the other body minus the receiver's, when the contact began.
  Vector2 relativeVelocity() const { return relativeVelocity_; }

  // Contact points in the order Box2D reports them; none for an exit.
  int contactCount() const { return count_; }
  const ContactPoint2D& GetContact(int index) const { return contacts_[static_cast<std::size_t>(index)]; }
  std::span<const ContactPoint2D> contacts() const {
    return {contacts_.data(), static_cast<std::size_t>(count_)};
  }
  void AddContact(const ContactPoint2D& point) {
    if (count_ < kMaxContacts) contacts_[static_cast<std::size_t>(count_++)] = point;
  }

 private:
  Collider2D* collider_ = nullptr;
  Collider2D* otherCollider_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  Rigidbody2D* otherRigidbody_ = nullptr;
  Vector2 relativeVelocity_{};
  std::array<ContactPoint2D, kMaxContacts> contacts_{};
  int count_ = 0;
};

}  // namespace engine
