/*
 * Builds one frame's mouse, touch and key state from a queue of raw events. BeginFrame clears the
 * last frame's down and up flags and finished touches, then applies events in order until one
 * returns false to wait. Two links tie mouse and touch together: primaryFinger_ lets a finger
 * press button 0, and mouseFinger_ lets button 0 make a touch. An event that is merely ignored
 * returns true, since false would hold up the rest of the queue.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

namespace {
bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

InputState::InputState() { queue_.reserve(256); }

// The mouse position and the two simulation switches keep their values.
void InputState::Clear() {
  queue_.clear();
  touchCount_ = 0;
  primaryFinger_ = -1;
  mouseFinger_ = -1;
  mouseHeld_ = {};
  mouseDown_ = {};
  mouseUp_ = {};
  keyHeld_ = {};
  keyDown_ = {};
  keyUp_ = {};
}

void InputState::BeginFrame() {
  DropFinishedTouches();
  mouseDown_ = {};
  mouseUp_ = {};
  keyDown_ = {};
  keyUp_ = {};
  // With down, up and move queued for a button that was not held, this frame applies the down and
  // stops at the up; the next frame applies the up and the move.
  std::size_t applied = 0;
  while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

void InputState::DropFinishedTouches() {
  int out = 0;
  // Closes the gaps in place and keeps the order: out never passes i, so no unread touch is
  // overwritten.
  for (int i = 0; i < touchCount_; ++i) {
    Touch t = touches_[Index(i)];
    if (Finished(t.phase_)) continue;
    t.phase_ = TouchPhase::Stationary;
    t.delta_ = {};
    touches_[Index(out++)] = t;
  }
  touchCount_ = out;
}

const Touch* InputState::FindTouch(int fingerId) const {
  for (int i = 0; i < touchCount_; ++i) {
    if (touches_[Index(i)].fingerId_ == fingerId) return &touches_[Index(i)];
  }
  return nullptr;
}

Touch* InputState::Active(int fingerId) {
  Touch* t = const_cast<Touch*>(FindTouch(fingerId));
  return t != nullptr && !Finished(t->phase_) ? t : nullptr;
}

int InputState::FreeFingerId() const {
  int id = 0;
  while (FindTouch(id) != nullptr) ++id;
  return id;
}

bool InputState::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::MouseDown:
      return MouseDown(e.id, e.position);
    case InputEvent::Type::MouseUp:
      return MouseUp(e.id, e.position);
    case InputEvent::Type::MouseMove:
      MouseMove(e.position);
      return true;
    case InputEvent::Type::TouchDown:
      return TouchDown(e.id, e.position, false);
    case InputEvent::Type::TouchMove:
      return TouchMove(e.id, e.position);
    case InputEvent::Type::TouchUp:
      return TouchUp(e.id, e.position, true, false);
    case InputEvent::Type::TouchCancel:
      return TouchUp(e.id, e.position, false, true);
    case InputEvent::Type::KeyDown:
      return KeyDown(e.key);
    case InputEvent::Type::KeyUp:
      return KeyUp(e.key);
    case InputEvent::Type::CancelAll:
      return CancelAll();
  }
  return true;
}

bool InputState::TouchDown(int id, Vector2 p, bool fromMouse) {
  if (Active(id) != nullptr) return TouchMove(id, p);
  if (FindTouch(id) != nullptr) return false;  // that finger was lifted this frame
  // An eleventh touch is dropped; its later moves and release find no active touch and are ignored
  // too.
  if (touchCount_ == kMaxTouches) return true;
  const bool drivesMouse = !fromMouse && touchesSimulateMouse_ && primaryFinger_ < 0 && !mouseHeld_[0];
  // Button 0 was released this frame, so its new press must wait. This is tested before the touch
  // is stored, since a waiting event may change nothing.
  if (drivesMouse && mouseUp_[0]) return false;
  Touch t(id, p, TouchPhase::Began);
  t.fromMouse_ = fromMouse;
  touches_[Index(touchCount_++)] = t;
  if (drivesMouse) {
    primaryFinger_ = id;
    mouseHeld_[0] = true;
    mouseDown_[0] = true;
    mousePosition_ = p;
  }
  return true;
}

bool InputState::TouchMove(int id, Vector2 p) {
  Touch* t = Active(id);
  if (t == nullptr) return true;
  // Adds up, since several moves can arrive in one frame: x going from 10 to 14 to 20 gives 4 + 6
  // = 10. A touch that began this frame keeps the phase Began.
  t->delta_ += p - t->position_;
  t->position_ = p;
  if (t->phase_ == TouchPhase::Stationary) t->phase_ = TouchPhase::Moved;
  if (id == primaryFinger_) mousePosition_ = p;
  return true;
}

bool InputState::TouchUp(int id, Vector2 p, bool usePosition, bool cancel) {
  Touch* t = Active(id);
  if (t == nullptr) return true;
  if (t->phase_ == TouchPhase::Began) return false;
  if (usePosition) {
    t->delta_ += p - t->position_;
    t->position_ = p;
  }
  t->phase_ = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
  // Fingers still down do not take over the mouse; only a later TouchDown can set a new primary
  // finger.
  if (id == primaryFinger_) {
    primaryFinger_ = -1;
    mouseHeld_[0] = false;
    mouseUp_[0] = true;
    mousePosition_ = t->position_;
  }
  return true;
}

bool InputState::MouseDown(int b, Vector2 p) {
  if (!ValidButton(b)) return true;
  if (mouseUp_[Index(b)]) return false;
  if (mouseHeld_[Index(b)]) return true;
  const bool makesTouch = b == 0 && mouseSimulatesTouch_ && touchCount_ < kMaxTouches;
  mouseHeld_[Index(b)] = true;
  mouseDown_[Index(b)] = true;
  mousePosition_ = p;
  if (makesTouch) {
    // The id is free and there is room, so this TouchDown cannot ask to wait. Passing true keeps
    // the new touch from pressing the mouse button in turn.
    mouseFinger_ = FreeFingerId();
    TouchDown(mouseFinger_, p, true);
  }
  return true;
}

bool InputState::MouseUp(int b, Vector2 p) {
  if (!ValidButton(b)) return true;
  if (mouseDown_[Index(b)]) return false;
  if (!mouseHeld_[Index(b)]) return true;
  mouseHeld_[Index(b)] = false;
  mouseUp_[Index(b)] = true;
  mousePosition_ = p;
  // The touch began with the press, in an earlier frame, so TouchUp will not ask to wait after the
  // button state has changed.
  if (b == 0 && mouseFinger_ >= 0) {
    TouchUp(mouseFinger_, p, true, false);
    mouseFinger_ = -1;
  }
  return true;
}

void InputState::MouseMove(Vector2 p) {
  mousePosition_ = p;
  if (mouseFinger_ >= 0) TouchMove(mouseFinger_, p);
}

bool InputState::KeyDown(KeyCode k) {
  std::size_t i = KeyIndex(k);
  if (i == 0) return true;
  if (keyUp_[i]) return false;
  if (keyHeld_[i]) return true;  // auto-repeat
  keyHeld_[i] = true;
  keyDown_[i] = true;
  return true;
}

bool InputState::KeyUp(KeyCode k) {
  std::size_t i = KeyIndex(k);
  if (i == 0) return true;
  if (keyDown_[i]) return false;
  if (!keyHeld_[i]) return true;
  keyHeld_[i] = false;
  keyUp_[i] = true;
  return true;
}

bool InputState::CancelAll() {
  auto any = [](const auto& flags) { return std::find(flags.begin(), flags.end(), true) != flags.end(); };
  // All tests come before the first change, as releasing some inputs and then waiting would leave
  // the frame half cancelled.
  for (int i = 0; i < touchCount_; ++i) {
    if (touches_[Index(i)].phase_ == TouchPhase::Began) return false;
  }
  if (any(mouseDown_) || any(keyDown_)) return false;
  for (int i = 0; i < touchCount_; ++i) {
    const Touch& t = touches_[Index(i)];
    if (!Finished(t.phase_)) TouchUp(t.fingerId_, t.position_, false, true);
  }
  mouseFinger_ = -1;
  for (std::size_t b = 0; b < mouseHeld_.size(); ++b) {
    if (mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = false;
  }
  for (std::size_t k = 0; k < keyHeld_.size(); ++k) {
    if (keyHeld_[k]) keyUp_[k] = true;
    keyHeld_[k] = false;
  }
  return true;
}

}  // namespace engine
