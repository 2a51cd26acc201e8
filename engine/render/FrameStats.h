#pragma once

namespace engine {

// What the last frame cost the renderer.
struct FrameStats {
  int drawCalls = 0;   // calls issued by the backend
  int batches = 0;     // runs of one texture, blend and clip
  int renderers = 0;   // world renderers recorded
  int layers = 0;      // canvases drawn
  int vertices = 0;
  int cameras = 0;
};

}  // namespace engine
