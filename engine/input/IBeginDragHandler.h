#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The event system calls this once, when the pointer first moves past the drag threshold. Only active
// and enabled behaviours receive it; UI behaviours implement it.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
