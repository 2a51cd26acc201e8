#pragma once
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// This frame's input from the current InputSystem; neutral values without one.
// Positions are screen pixels with the origin at the bottom-left. Button 0 is
// the left mouse button, which the first finger also presses.
class Input {
 public:
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();

  static int touchCount();
  // Touch `index` of this frame (0 .. touchCount() - 1); logs and returns a blank touch otherwise.
  static Touch GetTouch(int index);
  static bool touchSupported() { return true; }

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
