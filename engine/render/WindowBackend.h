#pragma once
#include <memory>
#include <string>

#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;

struct SDL_Texture;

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
  static std::unique_ptr<WindowBackend> Create(const WindowOptions& options = {},
                                               std::string* error = nullptr);
  ~WindowBackend() override;

  const char* name() const override { return "window"; }
  void BeginFrame() override;
  void Present() override;
  // Reads the last drawn picture, from the capped target when there is one.
  bool ReadPixels(int x, int y, int width, int height, RgbImage& out) override;

  SDL_Window* window() const { return window_; }
  bool vsync() const { return vsync_; }

 private:
  WindowBackend(SDL_Window* window, bool vsync) : window_(window), vsync_(vsync) {}
  // The texture drawn into while the fitted area is taller than the cap.
  bool UseCappedTarget(const SDL_Rect& fitted, int capHeight, SDL_Rect& target);

  SDL_Window* window_;
  bool vsync_;
  SDL_Texture* target_ = nullptr;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  bool drawingToTarget_ = false;
  SDL_Rect fitted_{0, 0, 0, 0};
};

}  // namespace engine
