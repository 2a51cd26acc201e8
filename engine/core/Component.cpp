/*
 * Forwards calls to the owning object, so gameObject_ must be set beforehand.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::CompareTag(const char* tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
