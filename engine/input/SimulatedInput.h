#pragma once
#include <array>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputSystem;

// Scripted input for tests and tools: queues the same raw events as the window
// would, applied at the start of the next frame. Positions are screen pixels,
// origin bottom-left. A press and its release queued together are seen in two
// consecutive frames.
class SimulatedInput {
 public:
  // Feeds the given system, or the current one at each call.
  explicit SimulatedInput(InputSystem* target = nullptr) : target_(target) {}

  // Touches (the first finger also presses mouse button 0).
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position);
  void TouchUp(int fingerId);
  void TouchCancel(int fingerId);
  // Finger 0 shortcuts.
  void Press(Vector2 position) { TouchDown(0, position); }
  void MoveTo(Vector2 position) { TouchMove(0, position); }
  void Release() { TouchUp(0); }
  void Release(Vector2 position) { TouchUp(0, position); }
  void Tap(Vector2 position);

  void MouseDown(Vector2 position, int button = 0);
  void MouseMove(Vector2 position);
  void MouseUp(Vector2 position, int button = 0);

  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Down now, up one frame later.
  void PressKey(KeyCode key);
  void PressBack() { PressKey(KeyCode::Escape); }
  // As when the window loses focus.
  void CancelAll();

 private:
  InputSystem* Target() const;
  Vector2 LastPosition(int fingerId) const;
  void Remember(int fingerId, Vector2 position);

  InputSystem* target_;
  std::array<Vector2, 16> last_{};
};

}  // namespace engine
