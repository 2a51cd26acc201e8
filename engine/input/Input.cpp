/*
 * Gives static access to the current InputSystem's state for this frame. The queries look the
 * system up again through State() and keep nothing between calls, so they follow whichever
 * InputSystem is current.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
const InputState* State() {
  InputSystem* s = InputSystem::current();
  return s != nullptr ? &s->state() : nullptr;
}
}  // namespace

bool Input::GetMouseButton(int button) {
  const InputState* s = State();
  return s != nullptr && s->mouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputState* s = State();
  return s != nullptr && s->mouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputState* s = State();
  return s != nullptr && s->mouseButtonUp(button);
}

Vector3 Input::mousePosition() {
  const InputState* s = State();
  return s != nullptr ? Vector3(s->mousePosition()) : Vector3{};
}

int Input::touchCount() {
  const InputState* s = State();
  return s != nullptr ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
  const InputState* s = State();
  // The range is checked here because InputState::touch indexes its fixed array without a check,
  // and entries past touchCount() may be leftovers of finished touches.
  if (s == nullptr || index < 0 || index >= s->touchCount()) {
    Log::Error("Input.GetTouch: index out of bounds");
    return {};
  }
  return s->touch(index);
}

bool Input::GetKey(KeyCode key) {
  const InputState* s = State();
  return s != nullptr && s->key(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const InputState* s = State();
  return s != nullptr && s->keyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputState* s = State();
  return s != nullptr && s->keyUp(key);
}

}  // namespace engine
