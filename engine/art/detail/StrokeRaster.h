#pragma once
#include <span>
#include <vector>

#include "engine/art/detail/Mask.h"
#include "engine/core/Vector2.h"

namespace engine::art::detail {

// Strokes polylines in device pixels as the union of round-capped segments: every
// join and end comes out round, which is the look of the game's outlines. The
// area is walked in tiles and each tile tests only the segments near it.
class StrokeRaster {
 public:
  struct Segment {
    Vector2 a, b;
  };

  void Stroke(Mask& mask, std::span<const Segment> segments, float halfWidth);

 private:
  static constexpr int kTile = 16;

  void StrokeTile(Mask& mask, const RectI& tile, std::span<const Segment> segments, float halfWidth);

  std::vector<Segment> nearby_;
};

}  // namespace engine::art::detail
