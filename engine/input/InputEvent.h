#pragma once
#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One raw input change, as produced by SdlInput or SimulatedInput and queued
// until the input system applies it at the start of a frame. Positions are
// screen pixels with the origin at the bottom-left.
struct InputEvent {
  enum class Type : std::uint8_t {
    MouseDown,  // id: button (0 left, 1 right, 2 middle)
    MouseUp,
    MouseMove,
    TouchDown,  // id: finger
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,  // key
    KeyUp,
    CancelAll,  // focus lost: every pointer and key is let go
  };

  Type type = Type::MouseMove;
  int id = 0;
  KeyCode key = KeyCode::None;
  Vector2 position{};
};

}  // namespace engine
