/*
 * Derives each pixel's coverage from the distance between its centre and the closest segment.
 * Every tile first gathers the segments that could reach it into nearby_, and its pixels then scan
 * only that list. Tiles with no such segment are not written, so the mask must be zeroed
 * beforehand.
 */
#include "engine/art/detail/StrokeRaster.h"

#include <algorithm>
#include <cmath>

namespace engine::art::detail {
namespace {

// Clamping the projection to the segment's ends is what makes the caps round; a zero-length
// segment acts as a point and draws a dot.
float SegmentDistance2(Vector2 p, const StrokeRaster::Segment& s) {
  Vector2 pa = p - s.a, ba = s.b - s.a;
  float len2 = Vector2::Dot(ba, ba);
  float t = len2 > 0.0f ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  Vector2 d = pa - ba * t;
  return Vector2::Dot(d, d);
}

// Compares bounding boxes only, so a diagonal segment may be kept needlessly, but none that
// touches the tile is dropped.
bool NearTile(const StrokeRaster::Segment& s, const RectI& tile, float reach) {
  float l = std::min(s.a.x, s.b.x) - reach, r = std::max(s.a.x, s.b.x) + reach;
  float t = std::min(s.a.y, s.b.y) - reach, b = std::max(s.a.y, s.b.y) + reach;
  return r >= static_cast<float>(tile.x) && l <= static_cast<float>(tile.right()) &&
         b >= static_cast<float>(tile.y) && t <= static_cast<float>(tile.bottom());
}

}  // namespace

void StrokeRaster::Stroke(Mask& mask, std::span<const Segment> segments, float halfWidth) {
  const RectI& area = mask.area();
  // Written as a negated comparison so that a NaN width is rejected as well.
  if (area.empty() || !(halfWidth > 0.0f)) return;
  for (int ty = area.y; ty < area.bottom(); ty += kTile) {
    for (int tx = area.x; tx < area.right(); tx += kTile) {
      RectI tile = RectI{tx, ty, kTile, kTile}.Intersect(area);
      StrokeTile(mask, tile, segments, halfWidth);
    }
  }
}

void StrokeRaster::StrokeTile(Mask& mask, const RectI& tile, std::span<const Segment> segments, float halfWidth) {
  const float reach = halfWidth + 1.0f;
  nearby_.clear();
  for (const Segment& s : segments) {
    if (NearTile(s, tile, reach)) nearby_.push_back(s);
  }
  if (nearby_.empty()) return;
  // Pixels this close to any segment are fully covered; no need to look further.
  const float solid = std::max(0.0f, halfWidth - 0.5f);
  // With halfWidth 2, solid is 1.5: coverage is 1 up to that distance, 0.5 at 2 and 0 from 2.5,
  // which lies within reach.
  const float solid2 = solid * solid;
  for (int y = tile.y; y < tile.bottom(); ++y) {
    std::uint8_t* row = mask.Row(y);
    const int x0 = mask.area().x;
    for (int x = tile.x; x < tile.right(); ++x) {
      Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float best = 1e30f;
      for (const Segment& s : nearby_) {
        best = std::min(best, SegmentDistance2(p, s));
        if (best <= solid2) break;
      }
      float cover = std::clamp(halfWidth + 0.5f - std::sqrt(best), 0.0f, 1.0f);
      row[x - x0] = static_cast<std::uint8_t>(cover * 255.0f + 0.5f);
    }
  }
}

}  // namespace engine::art::detail
