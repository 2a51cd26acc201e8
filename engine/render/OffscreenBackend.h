#pragma once
#include <memory>
#include <string>

#include "engine/render/SdlRenderBackend.h"

struct SDL_Surface;

namespace engine {

// Draws into a picture in memory with SDL's software renderer: no display, no
// GPU. Used for screenshots, golden-image tests and headless benchmarks.
class OffscreenBackend final : public SdlRenderBackend {
 public:
  // Null (with the reason in error) when the surface or renderer cannot be made.
  static std::unique_ptr<OffscreenBackend> Create(int width = 720, int height = 1280, std::string* error = nullptr);
  ~OffscreenBackend() override;

  const char* name() const override { return "offscreen"; }
  void BeginFrame() override;
  void Present() override;

  // The picture drawn so far (RGBA32, rows top to bottom).
  const SDL_Surface* surface() const { return surface_; }

 private:
  explicit OffscreenBackend(SDL_Surface* surface);
  SDL_Surface* surface_;
};

}  // namespace engine
