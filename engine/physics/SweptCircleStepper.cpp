#include "engine/physics/SweptCircleStepper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A circle starting this far inside a face (float rounding after a bounce) still meets it at once.
constexpr float kSlack = 0.01f;
constexpr int kMaxCellsPerAxis = 128;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vector2 a) { return std::sqrt(Dot(a, a)); }

// Earliest meeting of a point moving from p along d with a circle of radius R around c.
bool SweepCorner(Vector2 c, float R, Vector2 p, Vector2 d, float h, float& t, Vector2& normal) {
  const Vector2 m = p - c;
  const float b = Dot(m, d);
  if (b >= 0.0f) return false;  // moving away
  const float cq = Dot(m, m) - R * R;
  float at = 0.0f;
  if (cq > 0.0f) {
    const float a = Dot(d, d);
    const float disc = b * b - a * cq;
    if (disc < 0.0f) return false;
    at = (-b - std::sqrt(disc)) / a;
    if (at > h) return false;
  }
  const Vector2 n = m + d * at;
  const float len = Length(n);
  if (!(len > 0.0f)) return false;
  t = at;
  normal = n * (1.0f / len);
  return true;
}

// Earliest meeting with the face from a to b pushed out by R along its outward normal n.
bool SweepFace(Vector2 a, Vector2 b, Vector2 n, float R, Vector2 p, Vector2 d, float h, float& t) {
  const float dn = Dot(n, d);
  if (dn >= 0.0f) return false;
  const float sep = Dot(n, p - a) - R;
  if (sep < -kSlack) return false;  // behind the face: another face or corner decides
  const float at = sep <= 0.0f ? 0.0f : sep / -dn;
  if (at > h) return false;
  const Vector2 e = b - a;
  const float u = Dot(p + d * at - a, e);
  if (u < 0.0f || u > Dot(e, e)) return false;  // beyond the face: a corner's circle decides
  t = at;
  return true;
}

Vector2 FaceNormal(Vector2 a, Vector2 b) {
  const Vector2 e = b - a;
  const float len = Length(e);
  return len > 0.0f ? Vector2{e.y / len, -e.x / len} : Vector2{0.0f, 1.0f};
}

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
  const Vector2 e = b - a;
  const float ee = Dot(e, e);
  const float u = ee > 0.0f ? std::clamp(Dot(p - a, e) / ee, 0.0f, 1.0f) : 0.0f;
  return a + e * u;
}

}  // namespace

void SweptCircleStepper::Clear() {
  shapes_.clear();
  bounds_.clear();
}

int SweptCircleStepper::Add(const Shape& shape) {
  Bounds b{shape.vertices[0], shape.vertices[0]};
  for (int i = 1; i < shape.count; ++i) {
    const Vector2 v = shape.vertices[static_cast<std::size_t>(i)];
    b.lo = {std::min(b.lo.x, v.x), std::min(b.lo.y, v.y)};
    b.hi = {std::max(b.hi.x, v.x), std::max(b.hi.y, v.y)};
  }
  b.lo = b.lo - Vector2{shape.radius, shape.radius};
  b.hi = b.hi + Vector2{shape.radius, shape.radius};
  shapes_.push_back(shape);
  bounds_.push_back(b);
  return static_cast<int>(shapes_.size()) - 1;
}

int SweptCircleStepper::CellX(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - origin_.x) / cell_)), 0, columns_ - 1);
}

int SweptCircleStepper::CellY(float y) const {
  return std::clamp(static_cast<int>(std::floor((y - origin_.y) / cell_)), 0, rows_ - 1);
}

void SweptCircleStepper::Build(Vector2 regionMin, Vector2 regionMax) {
  stamps_.assign(shapes_.size(), 0u);
  stamp_ = 0;
  origin_ = regionMin;
  const float w = std::max(regionMax.x - regionMin.x, 1.0f);
  const float h = std::max(regionMax.y - regionMin.y, 1.0f);
  cell_ = std::max({64.0f, w / kMaxCellsPerAxis, h / kMaxCellsPerAxis});
  columns_ = std::max(1, static_cast<int>(std::ceil(w / cell_)));
  rows_ = std::max(1, static_cast<int>(std::ceil(h / cell_)));
  const auto cells = static_cast<std::size_t>(columns_ * rows_);
  // Counting sort of the shapes into their cells; only shapes reaching the region count.
  cellStart_.assign(cells + 1, 0);
  auto forCells = [&](const Bounds& b, auto&& f) {
    if (b.hi.x < regionMin.x || b.lo.x > regionMax.x || b.hi.y < regionMin.y || b.lo.y > regionMax.y) return;
    const int x0 = CellX(b.lo.x), x1 = CellX(b.hi.x), y0 = CellY(b.lo.y), y1 = CellY(b.hi.y);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) f(static_cast<std::size_t>(y * columns_ + x));
  };
  for (const Bounds& b : bounds_) forCells(b, [&](std::size_t c) { ++cellStart_[c + 1]; });
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellShapes_.resize(static_cast<std::size_t>(cellStart_[cells]));
  candidates_.assign(cellStart_.begin(), cellStart_.end() - 1);  // fill cursors
  for (std::size_t i = 0; i < bounds_.size(); ++i) {
    forCells(bounds_[i], [&](std::size_t c) {
      cellShapes_[static_cast<std::size_t>(candidates_[c]++)] = static_cast<int>(i);
    });
  }
  candidates_.clear();
  maxShapeSpeed_ = 0.0f;
  for (const Shape& s : shapes_) maxShapeSpeed_ = std::max(maxShapeSpeed_, Length(s.velocity));
}

void SweptCircleStepper::Gather(Vector2 lo, Vector2 hi) {
  candidates_.clear();
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    stamp_ = 1;
  }
  const int x0 = CellX(lo.x), x1 = CellX(hi.x), y0 = CellY(lo.y), y1 = CellY(hi.y);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const auto c = static_cast<std::size_t>(y * columns_ + x);
      for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const int i = cellShapes_[static_cast<std::size_t>(k)];
        auto& seen = stamps_[static_cast<std::size_t>(i)];
        if (seen == stamp_) continue;
        seen = stamp_;
        const Bounds& b = bounds_[static_cast<std::size_t>(i)];
        if (b.hi.x < lo.x || b.lo.x > hi.x || b.hi.y < lo.y || b.lo.y > hi.y) continue;
        candidates_.push_back(i);
      }
    }
  }
}

bool SweptCircleStepper::Sweep(const Shape& s, Vector2 p, Vector2 d, float r, float h, Impact& out) {
  const float R = r + s.radius;
  const auto v = [&](int i) { return s.vertices[static_cast<std::size_t>(i % s.count)]; };
  float best = h;
  bool found = false;
  float t = 0.0f;
  Vector2 n{};
  if (s.count == 2) {
    const Vector2 fn = FaceNormal(v(0), v(1));
    if (SweepFace(v(0), v(1), fn, R, p, d, best, t)) found = true, best = t, out.normal = fn;
    if (SweepFace(v(1), v(0), -fn, R, p, d, best, t)) found = true, best = t, out.normal = -fn;
  } else if (s.count >= 3) {
    for (int i = 0; i < s.count; ++i) {
      const Vector2 fn = FaceNormal(v(i), v(i + 1));
      if (SweepFace(v(i), v(i + 1), fn, R, p, d, best, t)) found = true, best = t, out.normal = fn;
    }
  }
  for (int i = 0; i < s.count; ++i) {
    if (SweepCorner(v(i), R, p, d, best, t, n) && (!found || t < best)) {
      found = true;
      best = t;
      out.normal = n;
    }
  }
  out.time = best;
  return found;
}

float SweptCircleStepper::Distance(const Shape& s, Vector2 p, Vector2& normal) {
  const auto v = [&](int i) { return s.vertices[static_cast<std::size_t>(i % s.count)]; };
  Vector2 closest = v(0);
  if (s.count == 2) {
    closest = ClosestOnSegment(v(0), v(1), p);
  } else if (s.count >= 3) {
    float maxSep = -1e30f;
    Vector2 maxNormal{};
    for (int i = 0; i < s.count; ++i) {
      const Vector2 fn = FaceNormal(v(i), v(i + 1));
      const float sep = Dot(fn, p - v(i));
      if (sep > maxSep) maxSep = sep, maxNormal = fn;
    }
    if (maxSep <= 0.0f) {  // inside the core polygon
      normal = maxNormal;
      return maxSep - s.radius;
    }
    float bestD2 = 1e30f;
    for (int i = 0; i < s.count; ++i) {
      const Vector2 q = ClosestOnSegment(v(i), v(i + 1), p);
      const Vector2 m = p - q;
      if (Dot(m, m) < bestD2) bestD2 = Dot(m, m), closest = q;
    }
  }
  const Vector2 m = p - closest;
  const float len = Length(m);
  normal = len > 0.0f ? m * (1.0f / len) : Vector2{0.0f, 1.0f};
  return len - s.radius;
}

void SweptCircleStepper::Note(std::vector<Event>& out, int shape, bool hit, Vector2 point,
                              Vector2 normal) const {
  for (Event& e : out) {
    if (e.shape != shape) continue;
    if (hit && !e.hit) e = {shape, true, point, normal};
    return;
  }
  out.push_back({shape, hit, point, normal});
}

void SweptCircleStepper::Move(Circle& c, float dt, std::vector<Event>& out) {
  out.clear();
  if (shapes_.empty() || !(dt > 0.0f)) {
    c.position = c.position + c.velocity * dt;
    return;
  }
  const float speed = Length(c.velocity);
  // However it bounces, the circle stays within its travel of where it starts.
  const float reach = (speed + maxShapeSpeed_) * dt + c.radius + kTouchSkin + 1.0f;
  Gather(c.position - Vector2{reach, reach}, c.position + Vector2{reach, reach});
  const auto meets = [&](const Shape& s) { return (c.collidesWith & s.layerBit) != 0; };
  const auto solid = [&](const Shape& s) { return !c.trigger && !s.trigger; };

  Vector2 p = c.position;
  Vector2 v = c.velocity;
  // A shape moved onto the circle by code pushes it out first.
  for (int i : candidates_) {
    const Shape& s = shapes_[static_cast<std::size_t>(i)];
    if (!meets(s) || !solid(s)) continue;
    Vector2 n;
    const float sep = Distance(s, p + s.velocity * dt, n) - c.radius;
    if (sep < -kSlack) p = p - n * sep;
  }

  const auto crossTriggers = [&](Vector2 from, float h, float span) {
    for (int i : candidates_) {
      const Shape& s = shapes_[static_cast<std::size_t>(i)];
      if (!meets(s) || solid(s)) continue;
      Impact imp{};
      if (Sweep(s, from + s.velocity * h, v - s.velocity, c.radius, span, imp)) {
        Note(out, i, false, {}, {});
      }
    }
  };

  float h = dt;
  for (int bounce = 0; bounce <= kMaxBounces && h > 0.0f; ++bounce) {
    int hitShape = -1;
    Impact first{h, {}};
    for (int i : candidates_) {
      const Shape& s = shapes_[static_cast<std::size_t>(i)];
      if (!meets(s) || !solid(s)) continue;
      Impact imp{};
      if (Sweep(s, p + s.velocity * h, v - s.velocity, c.radius, first.time, imp) &&
          (hitShape < 0 || imp.time < first.time)) {
        hitShape = i;
        first = imp;
      }
    }
    if (hitShape < 0 || bounce == kMaxBounces) {
      crossTriggers(p, h, h);
      if (hitShape < 0) p = p + v * h;  // out of bounces: the rest of the step is dropped
      break;
    }
    crossTriggers(p, h, first.time);
    p = p + v * first.time;
    const Vector2 n = first.normal;
    Note(out, hitShape, true, p - n * c.radius, n);
    const Vector2 vk = shapes_[static_cast<std::size_t>(hitShape)].velocity;
    const float vn = Dot(v - vk, n);
    if (vn < 0.0f) {
      v = v - n * (2.0f * vn);
      const float now = Length(v);
      if (now > 0.0f) v = v * (speed / now);
    }
    h -= first.time;
  }

  // What it overlaps (triggers) or still touches (solids) where it ends.
  for (int i : candidates_) {
    const Shape& s = shapes_[static_cast<std::size_t>(i)];
    if (!meets(s)) continue;
    Vector2 n;
    const float sep = Distance(s, p, n) - c.radius;
    if (solid(s) ? sep <= kTouchSkin : sep < 0.0f) Note(out, i, false, p - n * c.radius, n);
  }
  c.position = p;
  c.velocity = v;
}

}  // namespace engine
