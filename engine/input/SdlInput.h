#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

union SDL_Event;

namespace engine {

class InputSystem;

// Feeds SDL's window events into an InputSystem. The window code calls Handle
// with every SDL_Event it polls. SDL's own mouse events made from touches are
// ignored: the input state makes the first finger drive the mouse itself.
//
// SDL reports window points with the origin at the top-left; the game wants
// screen pixels with the origin at the bottom-left of the game area, which the
// renderer may letterbox inside the window. By default the whole window is the
// game area; SetViewport names the area, or SetMapper takes over the mapping.
class SdlInput {
 public:
  // Window point (origin top-left) to screen pixels (origin bottom-left).
  using PointMapper = std::function<Vector2(Vector2 windowPoint)>;

  SdlInput(InputSystem& target, int windowWidth, int windowHeight);

  // The window's size in SDL's window coordinates (touch positions are fractions of it).
  void SetWindowSize(int width, int height);
  // The game area in window coordinates: x, y its top-left corner.
  void SetViewport(Rect viewport);
  void SetMapper(PointMapper mapper) { mapper_ = std::move(mapper); }
  Vector2 MapWindowPoint(Vector2 windowPoint) const;

  // Returns true when the event was input (and was queued).
  bool Handle(const SDL_Event& e);

 private:
  bool HandleMouse(const SDL_Event& e);
  bool HandleFinger(const SDL_Event& e);
  bool HandleKey(const SDL_Event& e);
  bool HandleWindow(const SDL_Event& e);
  int FingerId(std::int64_t sdlFinger, bool create);
  void ForgetFinger(int id) { fingerUsed_[static_cast<std::size_t>(id)] = false; }

  InputSystem& target_;
  int windowWidth_;
  int windowHeight_;
  Rect viewport_;
  bool hasViewport_ = false;
  PointMapper mapper_;
  std::array<std::int64_t, 10> fingers_{};
  std::array<bool, 10> fingerUsed_{};
};

}  // namespace engine
