#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameStats.h"
#include "engine/render/LayerOrder.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Camera;
class RenderBackend;
class Renderer;
class RgbImage;
class ScreenLayer;
class Transform;

// Draws the frame in OnRender and shows it in OnFrameEnd, so routines waiting
// for the end of the frame can still read the finished picture. Cameras draw in
// ascending depth order, each clearing its viewport as its clear flags say, then
// its world renderers (see Renderer for the order), then the canvases bound to
// it; canvases without a camera come last, over everything.
//
// The host creates one next to the Runtime and registers it:
//   RenderSystem render(OffscreenBackend::Create());
//   runtime.AddSystem(&render, RenderSystem::kOrder);
// and removes it before it dies. The newest live one is Current().
class RenderSystem final : public System {
 public:
  static constexpr int kOrder = 1000;

  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  static RenderSystem* Current();

  void OnRender() override;
  void OnFrameEnd() override;

  RenderBackend& backend() { return *backend_; }
  const FrameStats& stats() const { return stats_; }
  // A screen rectangle (pixels, origin bottom-left) of the frame drawn so far.
  bool ReadPixels(int x, int y, int width, int height, RgbImage& out);

 private:
  struct RendererEntry {
    int order;
    float depth;
    std::uint64_t creation;
    Renderer* renderer;
  };

  void DrawCamera(Camera& camera);
  void DrawLayers(Camera* camera);

  std::unique_ptr<RenderBackend> backend_;
  DrawList list_;
  RenderContext context_;
  FrameStats stats_;
  bool drawn_ = false;
  std::vector<Camera*> cameras_;
  std::vector<RendererEntry> renderers_;
  std::vector<ScreenLayer*> layers_;
  LayerOrder order_;
  RenderSystem* previous_ = nullptr;
};

}  // namespace engine
