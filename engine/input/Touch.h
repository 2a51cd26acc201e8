#pragma once
#include "engine/core/Vector2.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One finger on the screen this frame. Positions are screen pixels, origin bottom-left.
class Touch {
 public:
  Touch() = default;
  Touch(int fingerId, Vector2 position, TouchPhase phase)
      : fingerId_(fingerId), position_(position), phase_(phase) {}

  // Stable while the finger is down; the lowest free number is reused for the next finger.
  int fingerId() const { return fingerId_; }
  Vector2 position() const { return position_; }
  // Movement since the previous frame.
  Vector2 deltaPosition() const { return delta_; }
  TouchPhase phase() const { return phase_; }
  int tapCount() const { return 1; }

 private:
  friend class InputState;
  int fingerId_ = 0;
  Vector2 position_{};
  Vector2 delta_{};
  TouchPhase phase_ = TouchPhase::Began;
  bool fromMouse_ = false;  // made up from the mouse on desktop
};

}  // namespace engine
