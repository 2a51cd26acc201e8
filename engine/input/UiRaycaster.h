#pragma once
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// Implemented by the UI toolkit and registered with EventSystem::SetUiRaycaster.
// The event system asks it which UI element lies under a screen point.
class UiRaycaster {
 public:
  virtual ~UiRaycaster() = default;
  // The topmost UI object under screenPoint (pixels, bottom-left origin) that
  // receives rays, or nullptr. Must not create or destroy objects.
  virtual GameObject* RaycastUi(Vector2 screenPoint) = 0;
};

}  // namespace engine
