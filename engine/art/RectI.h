/*
 * Integer rectangle arithmetic on half-open ranges: right() and bottom() lie one past the last
 * pixel, so sizes are plain differences and rectangles that merely touch do not overlap.
 */
#pragma once
#include <algorithm>

namespace engine::art {

// Pixel rectangle in image space: x, y is the top-left pixel, y grows downward.
struct RectI {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr int right() const { return x + width; }
  constexpr int bottom() const { return y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
  constexpr bool Overlaps(const RectI& o) const {
    return !empty() && !o.empty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
  }
  constexpr RectI Intersect(const RectI& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // A miss on either axis zeroes both sizes, so no negative width escapes: columns 0..3 against
    // 6..8 give l = 6, r = 4 and an empty result.
    return r > l && b > t ? RectI{l, t, r - l, b - t} : RectI{l, t, 0, 0};
  }
  // Smallest rectangle holding both; an empty side is ignored.
  constexpr RectI Union(const RectI& o) const {
    // Empty sides must go first, or their x and y would still stretch the result.
    if (empty()) return o;
    if (o.empty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  constexpr RectI Expanded(int by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
  constexpr RectI Translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
  constexpr bool operator==(const RectI&) const = default;
};

}  // namespace engine::art
