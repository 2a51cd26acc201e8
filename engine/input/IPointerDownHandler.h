#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// The event system calls this when a pointer goes down over the object (or a child without its own
// handler). Only active and enabled behaviours receive it; UI behaviours implement it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
