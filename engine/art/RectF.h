#pragma once
#include "engine/core/Vector2.h"

namespace engine::art {

// Rectangle in drawing units (pixels before the painter's transform): x, y is the
// top-left corner, y grows downward. Pixel (i, j) covers [i, i+1) x [j, j+1), so
// RectF{8, 8, 16, 16} covers pixels 8..23 exactly.
struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float right() const { return x + width; }
  constexpr float bottom() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }
  constexpr RectF Inset(float by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
  constexpr RectF Translated(Vector2 d) const { return {x + d.x, y + d.y, width, height}; }
  static constexpr RectF Centered(Vector2 c, Vector2 size) {
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
  }
  constexpr bool operator==(const RectF&) const = default;
};

}  // namespace engine::art
