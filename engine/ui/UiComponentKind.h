#pragma once
#include <cstdint>

namespace engine {

class Component;

// What part a component plays in UI walks (raycasts, canvas group effects),
// worked out once per class: those walks visit every component of every node
// each frame, and a dynamic_cast on each costs more than the walk itself.
class UiComponentKind {
 public:
  enum Bits : std::uint8_t {
    kCanvas = 1,
    kCanvasGroup = 2,
    kRectMask = 4,
    kGraphic = 8,
    kCollider = 16,
    kRectTransform = 32
  };

  // The bits of the component's class; 0 for a component no UI walk looks at.
  static std::uint8_t Of(const Component* component);
};

}  // namespace engine
