/*
 * Finds the other collider's object and transform on demand; a default-constructed collision
 * yields nullptr for both.
 */
#include "engine/physics/Collision2D.h"

#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
  return collider_ != nullptr ? collider_->gameObject() : nullptr;
}

Transform* Collision2D::transform() const { return collider_ != nullptr ? collider_->transform() : nullptr; }

}  // namespace engine
