/*
 * Turns scripted calls into InputEvents and queues them through Send. Touch calls with a position
 * also store it per finger, so a release or cancel without one happens where the finger was last
 * put. Calls are not checked against earlier ones: a TouchUp with no TouchDown before it is still
 * queued.
 */
#include "engine/input/SimulatedInput.h"

#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// With no system to feed, the event is logged as an error and dropped, and the script carries on.
void Send(InputSystem* target, InputEvent::Type type, int id, Vector2 position, KeyCode key = KeyCode::None) {
  if (target == nullptr) {
    Log::Error("SimulatedInput: no InputSystem is running");
    return;
  }
  InputEvent e;
  e.type = type;
  e.id = id;
  e.key = key;
  e.position = position;
  target->Enqueue(e);
}
}  // namespace

// Looked up at each send, so an object built without a target follows whichever system is current.
InputSystem* SimulatedInput::Target() const { return target_ != nullptr ? target_ : InputSystem::current(); }

// Fingers outside 0 to 15 give a default Vector2.
Vector2 SimulatedInput::LastPosition(int fingerId) const {
  return fingerId >= 0 && fingerId < static_cast<int>(last_.size())
             ? last_[static_cast<std::size_t>(fingerId)]
             : Vector2{};
}

// An out-of-range finger is not remembered, though its event is still sent with the position
// given.
void SimulatedInput::Remember(int fingerId, Vector2 position) {
  if (fingerId >= 0 && fingerId < static_cast<int>(last_.size()))
    last_[static_cast<std::size_t>(fingerId)] = position;
}

void SimulatedInput::TouchDown(int fingerId, Vector2 position) {
  Remember(fingerId, position);
  Send(Target(), InputEvent::Type::TouchDown, fingerId, position);
}

void SimulatedInput::TouchMove(int fingerId, Vector2 position) {
  Remember(fingerId, position);
  Send(Target(), InputEvent::Type::TouchMove, fingerId, position);
}

void SimulatedInput::TouchUp(int fingerId, Vector2 position) {
  Remember(fingerId, position);
  Send(Target(), InputEvent::Type::TouchUp, fingerId, position);
}

void SimulatedInput::TouchUp(int fingerId) { TouchUp(fingerId, LastPosition(fingerId)); }

void SimulatedInput::TouchCancel(int fingerId) {
  Send(Target(), InputEvent::Type::TouchCancel, fingerId, LastPosition(fingerId));
}

void SimulatedInput::Tap(Vector2 position) {
  TouchDown(0, position);
  TouchUp(0, position);
}

void SimulatedInput::MouseDown(Vector2 position, int button) {
  Send(Target(), InputEvent::Type::MouseDown, button, position);
}

void SimulatedInput::MouseMove(Vector2 position) { Send(Target(), InputEvent::Type::MouseMove, 0, position); }

void SimulatedInput::MouseUp(Vector2 position, int button) {
  Send(Target(), InputEvent::Type::MouseUp, button, position);
}

void SimulatedInput::KeyDown(KeyCode key) { Send(Target(), InputEvent::Type::KeyDown, 0, {}, key); }

void SimulatedInput::KeyUp(KeyCode key) { Send(Target(), InputEvent::Type::KeyUp, 0, {}, key); }

void SimulatedInput::PressKey(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

void SimulatedInput::CancelAll() { Send(Target(), InputEvent::Type::CancelAll, 0, {}); }

}  // namespace engine
