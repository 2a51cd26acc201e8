#include "engine/physics/BoardCheck.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Inside(const CheckBox& b, Vector2 p) {
  return std::fabs(p.x - b.center.x) < b.half.x && std::fabs(p.y - b.center.y) < b.half.y;
}

// The side of the box a point outside it lies beyond most: 0 left, 1 right, 2 below, 3 above.
int SideOf(const CheckBox& b, Vector2 p) {
  const float dx = (std::fabs(p.x - b.center.x) - b.half.x) / b.half.x;
  const float dy = (std::fabs(p.y - b.center.y) - b.half.y) / b.half.y;
  if (dx >= dy) return p.x < b.center.x ? 0 : 1;
  return p.y < b.center.y ? 2 : 3;
}

bool Opposite(int a, int b) { return a >= 0 && b >= 0 && a != b && (a / 2) == (b / 2); }

// Overlap of a circle with a box: the radius less the distance from the centre
// to the box (more than the radius when the centre is inside).
float Overlap(const CheckBox& b, Vector2 p, float radius) {
  const float dx = std::fabs(p.x - b.center.x) - b.half.x;
  const float dy = std::fabs(p.y - b.center.y) - b.half.y;
  if (dx < 0.0f && dy < 0.0f) return radius - std::max(dx, dy);
  const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return radius - std::sqrt(ox * ox + oy * oy);
}

// Whether the segment from a to b crosses the box (slab test).
bool Crosses(const CheckBox& box, Vector2 a, Vector2 b) {
  float t0 = 0.0f, t1 = 1.0f;
  const float d[2] = {b.x - a.x, b.y - a.y};
  const float o[2] = {a.x - box.center.x, a.y - box.center.y};
  const float h[2] = {box.half.x, box.half.y};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) < 1e-9f) {
      if (std::fabs(o[i]) >= h[i]) return false;
      continue;
    }
    float ta = (-h[i] - o[i]) / d[i], tb = (h[i] - o[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 >= t1) return false;
  }
  return true;
}

}  // namespace

BoardCheck::BoardCheck(float radius, float throwSpeed, float left, float right, float top)
    : radius_(radius), throwSpeed_(throwSpeed), left_(left), right_(right), top_(top) {}

BoardCheck::State& BoardCheck::Of(int id) {
  if (static_cast<std::size_t>(id) >= states_.size()) states_.resize(static_cast<std::size_t>(id) + 1);
  return states_[static_cast<std::size_t>(id)];
}

void BoardCheck::Ball(int id, Vector2 before, Vector2 after, float speed, float maxTravel,
                      std::span<const CheckBox> bricks) {
  State& s = Of(id);
  fastest_ = std::max(fastest_, speed / throwSpeed_);
  if ((after - before).magnitude() > maxTravel) {  // thrown again
    s = State{};
    return;
  }
  ++ballSteps_;
  const bool out = after.x < left_ - radius_ || after.x > right_ + radius_ || after.y > top_ + radius_;
  if (out && !s.out) ++escaped_;
  s.out = out;
  int in = -1;
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    const CheckBox& b = bricks[i];
    deepest_ = std::max(deepest_, Overlap(b, after, radius_));
    if (in < 0 && Inside(b, after)) in = static_cast<int>(i);
    // Across a whole brick within one step.
    if (!Inside(b, before) && !Inside(b, after) && Crosses(b, before, after) &&
        Opposite(SideOf(b, before), SideOf(b, after))) {
      ++through_;
    }
  }
  if (s.box >= 0 && s.box != in) {  // left the brick it was in
    const CheckBox& b = bricks[static_cast<std::size_t>(s.box)];
    if (!Inside(b, after) && Opposite(s.side, SideOf(b, after))) ++through_;
    s.box = -1;
    s.run = 0;
  }
  if (in >= 0) {
    if (s.box != in) {
      s.box = in;
      s.side = SideOf(bricks[static_cast<std::size_t>(in)], before);
    }
    ++inside_;
    longest_ = std::max(longest_, ++s.run);
  }
}

}  // namespace engine
