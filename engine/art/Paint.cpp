/*
 * Builds gradient paints and evaluates their colour at a position. The factories set the two end
 * stops, AddStop inserts more in offset order, and Evaluate relies on that order to find the pair
 * around t.
 */
#include "engine/art/Paint.h"

#include <algorithm>

namespace engine::art {
namespace {

Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

Color Straight(Color p) {
  if (p.a <= 1e-6f) return Color::clear();
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

}  // namespace

Paint::Paint(Kind kind, Color start, Color end) : kind_(kind), color_(start) {
  stops_[0] = {0.0f, start};
  stops_[1] = {1.0f, end};
  stopCount_ = 2;
}

Paint Paint::Linear(Vector2 from, Vector2 to, Color start, Color end) {
  Paint p(Kind::Linear, start, end);
  p.from_ = from;
  p.to_ = to;
  return p;
}

Paint Paint::Radial(Vector2 center, float radius, Color inner, Color outer) {
  Paint p(Kind::Radial, inner, outer);
  p.from_ = center;
  p.radius_ = std::max(radius, 1e-3f);
  return p;
}

Paint& Paint::AddStop(float offset, Color color) {
  if (kind_ == Kind::Solid || stopCount_ >= kMaxStops) return *this;
  GradientStop stop{std::clamp(offset, 0.0f, 1.0f), color};
  auto* end = stops_.begin() + stopCount_;
  // upper_bound puts a stop after others of equal offset, so two stops at one offset make a hard
  // edge in the order they were added.
  auto* at = std::upper_bound(stops_.begin(), end, stop.offset,
                              [](float o, const GradientStop& s) { return o < s.offset; });
  std::move_backward(at, end, end + 1);
  *at = stop;
  ++stopCount_;
  return *this;
}

Color Paint::Evaluate(float t) const {
  if (kind_ == Kind::Solid) return color_;
  const GradientStop* first = stops_.data();
  const GradientStop* last = first + stopCount_ - 1;
  if (t <= first->offset) return first->color;
  if (t >= last->offset) return last->color;
  const GradientStop* hi = first + 1;
  while (hi->offset < t) ++hi;
  const GradientStop* lo = hi - 1;
  float span = hi->offset - lo->offset;
  float f = span > 1e-6f ? (t - lo->offset) / span : 1.0f;
  // Opaque red to transparent black at f = 0.5 mixes to (0.5, 0, 0, 0.5), which divides back to
  // full red at half alpha.
  return Straight(Color::Lerp(Premultiplied(lo->color), Premultiplied(hi->color), f));
}

}  // namespace engine::art
