#pragma once
#include <array>
#include <span>

#include "engine/art/RectF.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine::art {

struct GradientStop {
  float offset = 0.0f;  // 0..1 along the gradient
  Color color;
};

// What fills a shape: one colour, or a linear or radial gradient. Gradient points
// are in the same drawing units as the shapes and follow the painter's transform.
// Stops blend in premultiplied alpha, so fading to transparent keeps its hue;
// beyond the ends the end colours continue.
class Paint {
 public:
  enum class Kind : int { Solid, Linear, Radial };
  static constexpr int kMaxStops = 8;

  Paint(Color color) : color_(color) {}  // NOLINT: a colour is a paint

  static Paint Linear(Vector2 from, Vector2 to, Color start, Color end);
  static Paint Radial(Vector2 center, float radius, Color inner, Color outer);

  // Adds a stop between the ends (offset clamped to 0..1, kept sorted). Beyond
  // kMaxStops further stops are ignored.
  Paint& AddStop(float offset, Color color);

  Kind kind() const { return kind_; }
  Color color() const { return color_; }  // solid colour, or the first stop's
  Vector2 from() const { return from_; }  // linear start, or radial centre
  Vector2 to() const { return to_; }      // linear end
  float radius() const { return radius_; }
  std::span<const GradientStop> stops() const { return {stops_.data(), static_cast<std::size_t>(stopCount_)}; }
  // Colour at t along the gradient (the solid colour for Solid).
  Color Evaluate(float t) const;

 private:
  Paint(Kind kind, Color start, Color end);

  Kind kind_ = Kind::Solid;
  Color color_;
  Vector2 from_;
  Vector2 to_;
  float radius_ = 0.0f;
  std::array<GradientStop, kMaxStops> stops_{};
  int stopCount_ = 0;
};

inline Paint LinearGradient(Vector2 from, Vector2 to, Color start, Color end) {
  return Paint::Linear(from, to, start, end);
}
inline Paint RadialGradient(Vector2 center, float radius, Color inner, Color outer) {
  return Paint::Radial(center, radius, inner, outer);
}
// Top to bottom across a rectangle: the usual light-from-above fill.
inline Paint VerticalGradient(const RectF& r, Color top, Color bottom) {
  return Paint::Linear({r.x, r.y}, {r.x, r.bottom()}, top, bottom);
}

}  // namespace engine::art
