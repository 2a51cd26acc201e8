#pragma once
#include <span>
#include <vector>

#include "engine/art/FillRule.h"
#include "engine/art/detail/Mask.h"
#include "engine/core/Vector2.h"

namespace engine::art::detail {

// Scanline fill of closed polylines in device pixels. Each pixel row is sampled by
// kSubRows scanlines; along a scanline the covered span is exact to the fraction
// of a pixel, so edges get 16 vertical and continuous horizontal levels.
class PolygonRaster {
 public:
  static constexpr int kSubRows = 16;

  // contourEnds[i] is one past the last point of contour i; every contour is
  // closed back to its first point.
  void Fill(Mask& mask, std::span<const Vector2> points, std::span<const int> contourEnds, FillRule rule);

 private:
  struct Edge {
    float yTop, yBottom, xAtTop, slope;
    int winding;
  };
  struct Crossing {
    float x;
    int winding;
  };

  void BuildEdges(std::span<const Vector2> points, std::span<const int> contourEnds);
  void ScanRow(Mask& mask, int y, FillRule rule);
  void AddSpan(float x0, float x1, const RectI& area);

  std::vector<Edge> edges_;
  std::vector<Edge> active_;
  std::vector<Crossing> crossings_;
  std::vector<float> deltas_;
};

}  // namespace engine::art::detail
