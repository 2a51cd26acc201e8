#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// What part a component plays in UI walks (raycasts, canvas group effects),
// worked out once per class: those walks visit every component of every node
// each frame, and a dynamic_cast on each costs more than the walk itself.
class UiComponentKind {
 public:
  enum Bits : std::uint8_t { kCanvas = 1, kCanvasGroup = 2, kRectMask = 4, kGraphic = 8, kCollider = 16 };

  // The bits of the component's class; 0 for a component no UI walk looks at.
  // Every kind is a behaviour: the transforms, on every node, are answered at once.
  static std::uint8_t Of(const Component* component) {
    return component->asBehaviour() != nullptr ? OfBehaviour(component) : 0;
  }

 private:
  static std::uint8_t OfBehaviour(const Component* component);
};

}  // namespace engine
