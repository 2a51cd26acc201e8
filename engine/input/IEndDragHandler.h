#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The event system calls this when the dragging pointer is released. Only active and enabled
// behaviours receive it; UI behaviours implement it.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
