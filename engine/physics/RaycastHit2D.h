#pragma once
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// Result of Physics2D::Raycast: tests false when nothing was hit.
class RaycastHit2D {
 public:
  RaycastHit2D() = default;
  RaycastHit2D(Collider2D* collider, Vector2 point, Vector2 normal, float distance, float fraction)
      : collider_(collider), point_(point), normal_(normal), distance_(distance), fraction_(fraction) {}

  explicit operator bool() const { return collider_ != nullptr; }
  Collider2D* collider() const { return collider_; }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
  Vector2 point() const { return point_; }
  // Surface normal at the hit, facing the ray's origin.
  Vector2 normal() const { return normal_; }
  float distance() const { return distance_; }
  // Distance as a fraction of the ray's length.
  float fraction() const { return fraction_; }

 private:
  Collider2D* collider_ = nullptr;
  Vector2 point_{};
  Vector2 normal_{};
  float distance_ = 0.0f;
  float fraction_ = 0.0f;
};

}  // namespace engine
