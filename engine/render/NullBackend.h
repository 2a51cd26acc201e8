#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing: for fast headless runs. The frame is still recorded and
// batched, so draw-call counts match the other backends; reading pixels gives
// black. The screen keeps the size it has (the runtime's configured size).
class NullBackend final : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void BeginFrame() override { drawCalls_ = 0; }
  void Submit(const DrawList& list) override;
  void Present() override {}
  bool ReadPixels(int x, int y, int width, int height, RgbImage& out) override;
  int screenWidth() const override;
  int screenHeight() const override;
};

}  // namespace engine
