/*
 * Writes an object's depth, in local or world space, through a transform reference fetched once
 * and then reused.
 */
#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

void TransformBehaviour::VellmoraAwake() { _trans = transform(); }

engine::Transform* TransformBehaviour::cachedTransform() {
  if (!_trans) _trans = transform();
  return _trans.get();
}

void TransformBehaviour::SetLocalZ(float nZ_) {
  engine::Transform* t = _trans.get();
  if (t == nullptr) return;
  // x and y are read back first because the setter takes a whole vector.
  engine::Vector3 p = t->localPosition();
  t->set_localPosition({p.x, p.y, nZ_});
}

void TransformBehaviour::SetZ(int nZ_) {
  engine::Transform* t = _trans.get();
  if (t == nullptr) return;
  engine::Vector3 p = t->position();
  t->set_position({p.x, p.y, static_cast<float>(nZ_)});
}

}  // namespace Vellmora
