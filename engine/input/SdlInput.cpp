/*
 * Translates SDL events into InputEvents and queues them on the target InputSystem. Handle passes
 * each event by its type to a mouse, finger, key or window helper. Mouse and finger points go
 * through MapWindowPoint, which uses the mapper, viewport or window size set last. SDL's finger
 * ids are swapped for small slot numbers, held from finger down until finger up or loss of focus.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of those runs
// consecutive: SDLK_c gives KeyCode::A + 2. Unmapped keys give None, which HandleKey drops.
KeyCode ToKeyCode(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}

int ToButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    // HandleMouse drops events with -1, such as those of extra side buttons.
    default:
      return -1;
  }
}

}  // namespace

SdlInput::SdlInput(InputSystem& target, int windowWidth, int windowHeight)
    : target_(target), windowWidth_(windowWidth), windowHeight_(windowHeight) {}

void SdlInput::SetWindowSize(int width, int height) {
  // Each dimension is checked on its own; zero or less keeps the previous value.
  if (width > 0) windowWidth_ = width;
  if (height > 0) windowHeight_ = height;
}

void SdlInput::SetViewport(Rect viewport) {
  viewport_ = viewport;
  // An empty viewport switches the mapping back to the whole window.
  hasViewport_ = viewport.width > 0.0f && viewport.height > 0.0f;
}

Vector2 SdlInput::MapWindowPoint(Vector2 w) const {
  if (mapper_) return mapper_(w);
  Rect vp = hasViewport_
                ? viewport_
                : Rect{0.0f, 0.0f, static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)};
  // Guards the divisions below; an empty area maps every point to a default Vector2.
  if (vp.width <= 0.0f || vp.height <= 0.0f) return {};
  // Measuring y up from the area's bottom edge flips the axis. With an 800x600 viewport at (0,
  // 100) and a 1600x1200 screen, window point (400, 250) becomes (800, 900). Points outside the
  // area are not clamped.
  return {(w.x - vp.x) * static_cast<float>(Screen::width()) / vp.width,
          (vp.y + vp.height - w.y) * static_cast<float>(Screen::height()) / vp.height};
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return HandleMouse(e);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return HandleFinger(e);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return HandleKey(e);
    case SDL_WINDOWEVENT:
      return HandleWindow(e);
    case SDL_APP_WILLENTERBACKGROUND:
      target_.Enqueue({InputEvent::Type::CancelAll, 0, KeyCode::None, {}});
      return true;
    default:
      return false;
  }
}

bool SdlInput::HandleMouse(const SDL_Event& e) {
  InputEvent out;
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
    out.type = InputEvent::Type::MouseMove;
    out.position = MapWindowPoint({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
  } else {
    if (e.button.which == SDL_TOUCH_MOUSEID) return false;
    out.id = ToButton(e.button.button);
    if (out.id < 0) return false;
    out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
    out.position = MapWindowPoint({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
  }
  target_.Enqueue(out);
  return true;
}

bool SdlInput::HandleFinger(const SDL_Event& e) {
  const SDL_TouchFingerEvent& f = e.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return false;  // touches SDL made from the mouse
  // Only a finger down may claim a slot; a move or release of a finger without one is dropped.
  const int id = FingerId(f.fingerId, e.type == SDL_FINGERDOWN);
  if (id < 0) return false;
  InputEvent out;
  out.id = id;
  out.position =
      MapWindowPoint({f.x * static_cast<float>(windowWidth_), f.y * static_cast<float>(windowHeight_)});
  if (e.type == SDL_FINGERDOWN) {
    out.type = InputEvent::Type::TouchDown;
  } else if (e.type == SDL_FINGERMOTION) {
    out.type = InputEvent::Type::TouchMove;
  } else {
    out.type = InputEvent::Type::TouchUp;
    // The id is already in the event, so the slot can be freed for the next finger.
    ForgetFinger(id);
  }
  target_.Enqueue(out);
  return true;
}

bool SdlInput::HandleKey(const SDL_Event& e) {
  // Repeats count as handled but are not queued, so a held key gives one KeyDown.
  if (e.key.repeat != 0) return true;
  KeyCode key = ToKeyCode(e.key.keysym.sym);
  if (key == KeyCode::None) return false;
  InputEvent out;
  out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  out.key = key;
  target_.Enqueue(out);
  return true;
}

bool SdlInput::HandleWindow(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SetWindowSize(e.window.data1, e.window.data2);
      // A resize only changes the mapping and queues nothing, hence false.
      return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      target_.Enqueue({InputEvent::Type::CancelAll, 0, KeyCode::None, {}});
      // Fingers still held lose their slots, so their later moves and releases are ignored.
      fingerUsed_ = {};
      return true;
    default:
      return false;
  }
}

int SdlInput::FingerId(std::int64_t sdlFinger, bool create) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    // A freed slot keeps its old SDL id, so the used flag must be checked as well.
    if (fingerUsed_[i] && fingers_[i] == sdlFinger) return static_cast<int>(i);
  }
  if (!create) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = sdlFinger;
      return static_cast<int>(i);
    }
  }
  // All ten slots are taken; HandleFinger drops the extra finger.
  return -1;
}

}  // namespace engine
