#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The event system calls this when the pointer that pressed the object is released, wherever it is.
// Only active and enabled behaviours receive it; UI behaviours implement it.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
