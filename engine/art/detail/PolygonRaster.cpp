/*
 * Fills closed contours by sweeping pixel rows downward over edges sorted by their top. Edges join
 * the active list when a row reaches them and leave once they end above it. Each row samples its
 * active edges on sub-scanlines, turns the winding between crossings into spans, and sums the
 * spans' differences into bytes. The working lists are members reused between calls, so one
 * instance must not run two fills at once.
 */
#include "engine/art/detail/PolygonRaster.h"

#include <algorithm>
#include <cmath>

namespace engine::art::detail {
namespace {

bool Inside(int winding, FillRule rule) { return rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0; }

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void PolygonRaster::BuildEdges(std::span<const Vector2> points, std::span<const int> contourEnds) {
  edges_.clear();
  int begin = 0;
  for (int end : contourEnds) {
    for (int i = begin; i < end; ++i) {
      Vector2 a = points[static_cast<std::size_t>(i)];
      Vector2 b = points[static_cast<std::size_t>(i + 1 < end ? i + 1 : begin)];
      // A horizontal edge crosses no scanline and would make the slope divide by zero; a NaN would
      // also upset the sort.
      if (a.y == b.y || !Finite(a) || !Finite(b)) continue;
      int winding = a.y < b.y ? 1 : -1;
      // Edges are stored top to bottom, so the sign of winding is what remembers the contour's
      // direction.
      if (winding < 0) std::swap(a, b);
      float slope = (b.x - a.x) / (b.y - a.y);
      edges_.push_back({a.y, b.y, a.x, slope, winding});
    }
    begin = end;
  }
  std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });
}

void PolygonRaster::Fill(Mask& mask, std::span<const Vector2> points, std::span<const int> contourEnds,
                         FillRule rule) {
  const RectI& area = mask.area();
  if (area.empty()) return;
  BuildEdges(points, contourEnds);
  active_.clear();
  std::size_t next = 0;
  // Two spare entries, because a span clamped to the right border writes at width and width + 1.
  deltas_.resize(static_cast<std::size_t>(area.width) + 2);
  for (int y = area.y; y < area.bottom(); ++y) {
    const float top = static_cast<float>(y), bottom = top + 1.0f;
    std::erase_if(active_, [&](const Edge& e) { return e.yBottom <= top; });
    while (next < edges_.size() && edges_[next].yTop < bottom) {
      // Edges that end above the mask's first row are passed over for good.
      if (edges_[next].yBottom > top) active_.push_back(edges_[next]);
      ++next;
    }
    if (!active_.empty()) ScanRow(mask, y, rule);
  }
}

void PolygonRaster::ScanRow(Mask& mask, int y, FillRule rule) {
  const RectI& area = mask.area();
  std::fill(deltas_.begin(), deltas_.end(), 0.0f);
  for (int s = 0; s < kSubRows; ++s) {
    const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
    crossings_.clear();
    for (const Edge& e : active_) {
      // Half-open in y, so a vertex shared by two stacked edges counts as one crossing rather than
      // two.
      if (sy < e.yTop || sy >= e.yBottom) continue;
      Crossing c{e.xAtTop + (sy - e.yTop) * e.slope, e.winding};
      auto at = crossings_.end();
      while (at != crossings_.begin() && (at - 1)->x > c.x) --at;
      crossings_.insert(at, c);
    }
    int winding = 0;
    float spanStart = 0.0f;
    for (const Crossing& c : crossings_) {
      bool was = Inside(winding, rule);
      winding += c.winding;
      bool is = Inside(winding, rule);
      // With windings 0, 1, 2, 1, 0 along the line, NonZero gives one span from first to last
      // crossing, while the other rule gives two with a hole between.
      if (!was && is) spanStart = c.x;
      if (was && !is) AddSpan(spanStart, c.x, area);
    }
  }
  std::uint8_t* row = mask.Row(y);
  float cover = 0.0f;
  for (int x = 0; x < area.width; ++x) {
    cover += deltas_[static_cast<std::size_t>(x)];
    float c = std::clamp(cover, 0.0f, 1.0f);
    row[x] = static_cast<std::uint8_t>(c * 255.0f + 0.5f);
  }
}

// Adds 1/kSubRows of coverage over [x0, x1) as differences: pixel i gets the length
// of [x0, x1) inside [i, i + 1), recovered by a running sum along the row.
void PolygonRaster::AddSpan(float x0, float x1, const RectI& area) {
  const float w = static_cast<float>(area.width);
  x0 = std::clamp(x0 - static_cast<float>(area.x), 0.0f, w);
  x1 = std::clamp(x1 - static_cast<float>(area.x), 0.0f, w);
  if (x1 <= x0) return;
  constexpr float k = 1.0f / kSubRows;
  float i0f = std::floor(x0), i1f = std::floor(x1);
  float f0 = x0 - i0f, f1 = x1 - i1f;
  auto i0 = static_cast<std::size_t>(i0f), i1 = static_cast<std::size_t>(i1f);
  // For x0 = 1.25 and x1 = 3.5, in units of k, entries 1 to 4 get 0.75, 0.25, -0.5 and -0.5; the
  // running sum reads 0.75, 1, 0.5, 0, the length covered in each pixel.
  deltas_[i0] += (1.0f - f0) * k;
  deltas_[i0 + 1] += f0 * k;
  deltas_[i1] += (f1 - 1.0f) * k;
  deltas_[i1 + 1] -= f1 * k;
}

}  // namespace engine::art::detail
