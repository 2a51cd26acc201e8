/*
 * Reaches the rigidbody and transform through the hit collider, giving null when nothing was hit.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/physics/Collider2D.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const {
  return collider_ != nullptr ? collider_->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const { return collider_ != nullptr ? collider_->transform() : nullptr; }

}  // namespace engine
