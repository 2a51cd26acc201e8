#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/DisplayBehaviour.h"

namespace Vellmora {

// A DisplayBehaviour that caches its transform and sets its depth.
class TransformBehaviour : public DisplayBehaviour {
 public:
  void VellmoraAwake() override;

  // Fetched on demand, so usable before VellmoraAwake has run.
  engine::Transform* cachedTransform();

  // Both work on the transform cached by VellmoraAwake; before it they do nothing.
  virtual void SetLocalZ(float nZ_);
  void SetZ(int nZ_);

 protected:
  engine::Ref<engine::Transform> _trans;
};

}  // namespace Vellmora
