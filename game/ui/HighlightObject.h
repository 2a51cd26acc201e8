#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Vellmora {

// Where a lifted object was before the highlight manager lifted it.
struct HighlightObject {
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::Transform> prevParent;
  int32_t prevSiblingIndex = 0;
  int32_t prevLayerIndex = 0;
  engine::Vector3 prevLocalPosotion{};
};

}  // namespace Vellmora
