#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The event system calls this every frame the pointer moves while dragging. Only active and enabled
// behaviours receive it; UI behaviours and those of objects with colliders that take rays implement it.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
