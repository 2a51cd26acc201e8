#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/TriangleSplitter.h"

namespace engine {

class Texture;

// The drawing shared by the window and offscreen backends: an SDL_Renderer fed
// with SDL_RenderGeometry, one call per batch of the draw list, inside a viewport
// (the fitted game area). Uploads textures on first use and after they change,
// and forgets them when either side goes away.
class SdlRenderBackend : public RenderBackend {
 public:
  ~SdlRenderBackend() override;

  void Submit(const DrawList& list) override;
  bool ReadPixels(int x, int y, int width, int height, RgbImage& out) override;
  int screenWidth() const override { return viewport_.w; }
  int screenHeight() const override { return viewport_.h; }

  SDL_Renderer* renderer() const { return renderer_; }
  const SDL_Rect& viewport() const { return viewport_; }
  // Called by a dying texture that this backend uploaded.
  void ReleaseTexture(Texture& texture);

 protected:
  SdlRenderBackend() = default;
  // Takes ownership of the renderer.
  void Attach(SDL_Renderer* renderer);
  // Sets the game area inside the render target, publishes its size to Screen
  // and clears the whole target to black (the bars).
  void BeginFrameIn(const SDL_Rect& viewport);
  void DestroyRenderer();

 private:
  SDL_Texture* Resolve(Texture& texture);
  void Upload(Texture& texture);
  void ApplyClip(bool clipped, const SDL_Rect& clip);

  SDL_Renderer* renderer_ = nullptr;
  // SDL's software renderer crashes on large textured triangles; they are cut first.
  bool software_ = false;
  TriangleSplitter splitter_;
  SDL_Rect viewport_{0, 0, 0, 0};
  std::vector<Texture*> uploaded_;
  std::vector<std::uint8_t> readBuffer_;
};

}  // namespace engine
