#pragma once
#include <memory>
#include <string>

#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Fennrick";
  int width = 450;  // window points; portrait by default
  int height = 800;
  bool vsync = true;
  bool highDpi = true;
};

// A resizable desktop window. The 720 x 1280 design is fitted inside it with
// black bars; on a high-DPI display the game area uses the real drawable pixels.
// Screen reports the fitted area's size, and ScreenFit maps window coordinates
// to it for input.
class WindowBackend final : public SdlRenderBackend {
 public:
  // Null (with the reason in error) when there is no display or no renderer.
  static std::unique_ptr<WindowBackend> Create(const WindowOptions& options = {}, std::string* error = nullptr);
  ~WindowBackend() override;

  const char* name() const override { return "window"; }
  void BeginFrame() override;
  void Present() override;

  SDL_Window* window() const { return window_; }
  bool vsync() const { return vsync_; }

 private:
  WindowBackend(SDL_Window* window, bool vsync) : window_(window), vsync_(vsync) {}
  SDL_Window* window_;
  bool vsync_;
};

}  // namespace engine
