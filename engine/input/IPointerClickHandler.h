#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The event system calls this when a pointer is pressed and released over the same object. Only active
// and enabled behaviours receive it; UI behaviours implement it.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
