#include "engine/physics/SweptCircleStepper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A circle starting this far inside a face (float rounding after a bounce) still meets it at once.
constexpr float kSlack = 0.01f;
constexpr int kMaxCellsPerAxis = 128;
// A ball's box over a step at the game's speeds is about 65 units: within
// kReach of the cell of its centre, so one cell answers most gathers.
constexpr float kCell = 64.0f;
constexpr float kReach = 40.0f;
constexpr int kPushRounds = 4;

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
  entries_.clear();
}

int SweptCircleStepper::Add(const Shape& shape) {
  Vector2 lo = shape.vertices[0], hi = shape.vertices[0];
  for (int i = 1; i < shape.count; ++i) {
    const Vector2 v = shape.vertices[static_cast<std::size_t>(i)];
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  Entry e;
  e.center = (lo + hi) * 0.5f;
  e.half = (hi - lo) * 0.5f;
  e.aligned = shape.count == 4;
  for (int i = 0; i < shape.count && e.aligned; ++i) {
    const Vector2 d =
        shape.vertices[static_cast<std::size_t>((i + 1) % 4)] - shape.vertices[static_cast<std::size_t>(i)];
    e.aligned = d.x == 0.0f || d.y == 0.0f;
  }
  e.lo = lo - Vector2{shape.radius, shape.radius};
  e.hi = hi + Vector2{shape.radius, shape.radius};
  e.velocity = shape.velocity;
  e.rounding = shape.radius;
  e.shape = static_cast<int>(shapes_.size());
  e.layerBit = shape.layerBit;
  e.trigger = shape.trigger;
  shapes_.push_back(shape);
  entries_.push_back(e);
  return e.shape;
}

// Truncation is the floor here: below the origin is clamped to the first cell anyway.
int SweptCircleStepper::CellX(float x) const {
  return std::min(static_cast<int>(std::max((x - origin_.x) * inverseCell_, 0.0f)), columns_ - 1);
}

int SweptCircleStepper::CellY(float y) const {
  return std::min(static_cast<int>(std::max((y - origin_.y) * inverseCell_, 0.0f)), rows_ - 1);
}

namespace {
// The grid's arrays follow the region, which grows a little now and then in play
// (bricks entering, balls spreading): room for half as much again keeps a warm
// stage from allocating at each new high.
template <typename V>
void Room(V& v, std::size_t n) {
  if (v.capacity() < n) v.reserve(n + n / 2);
}
}  // namespace

void SweptCircleStepper::Build(Vector2 regionMin, Vector2 regionMax) {
  Room(stamps_, shapes_.size());
  stamps_.assign(shapes_.size(), 0u);
  stamp_ = 0;
  origin_ = regionMin;
  const float w = std::max(regionMax.x - regionMin.x, 1.0f);
  const float h = std::max(regionMax.y - regionMin.y, 1.0f);
  cell_ = std::max({kCell, w / kMaxCellsPerAxis, h / kMaxCellsPerAxis});
  inverseCell_ = 1.0f / cell_;
  reach_ = kReach * cell_ / kCell;
  columns_ = std::max(1, static_cast<int>(std::ceil(w / cell_)));
  rows_ = std::max(1, static_cast<int>(std::ceil(h / cell_)));
  gridSize_ = {static_cast<float>(columns_) * cell_, static_cast<float>(rows_) * cell_};
  const auto cells = static_cast<std::size_t>(columns_ * rows_);
  // Counting sort of the shapes into the cells they reach; only shapes reaching the region count.
  Room(cellStart_, cells + 1);
  cellStart_.assign(cells + 1, 0);
  auto forCells = [&](const Entry& e, auto&& f) {
    if (e.hi.x < regionMin.x || e.lo.x > regionMax.x || e.hi.y < regionMin.y || e.lo.y > regionMax.y) return;
    const int x0 = CellX(e.lo.x - reach_), x1 = CellX(e.hi.x + reach_);
    const int y0 = CellY(e.lo.y - reach_), y1 = CellY(e.hi.y + reach_);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) f(static_cast<std::size_t>(y * columns_ + x));
  };
  for (const Entry& e : entries_) forCells(e, [&](std::size_t c) { ++cellStart_[c + 1]; });
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  Room(cellItems_, static_cast<std::size_t>(cellStart_[cells]));
  cellItems_.resize(static_cast<std::size_t>(cellStart_[cells]));
  Room(cursor_, cells);
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (const Entry& e : entries_) {
    forCells(e, [&](std::size_t c) {
      const auto k = static_cast<std::size_t>(cursor_[c]++);
      cellItems_[k] = {e.lo, e.hi, &e};
    });
  }
  // A gather takes each shape once at most, and a cell's entries before filtering.
  std::size_t most = shapes_.size();
  for (std::size_t c = 0; c < cells; ++c)
    most = std::max(most, static_cast<std::size_t>(cellStart_[c + 1] - cellStart_[c]));
  if (gathered_.size() < most) {
    Room(gathered_, most);
    gathered_.resize(most);
  }
  gatheredCount_ = 0;
  maxShapeSpeed_ = 0.0f;
  for (const Shape& s : shapes_) maxShapeSpeed_ = std::max(maxShapeSpeed_, Length(s.velocity));
}

void SweptCircleStepper::Gather(Vector2 lo, Vector2 hi) {
  // A box no wider than twice reach_ lies within reach_ of the cell of its centre.
  const float cx = (lo.x + hi.x) * 0.5f - origin_.x, cy = (lo.y + hi.y) * 0.5f - origin_.y;
  if ((hi.x - lo.x <= 2.0f * reach_) & (hi.y - lo.y <= 2.0f * reach_) & (cx >= 0.0f) & (cy >= 0.0f) &
      (cx < gridSize_.x) & (cy < gridSize_.y)) {
    const int x = std::min(static_cast<int>(cx * inverseCell_), columns_ - 1);
    const int y = std::min(static_cast<int>(cy * inverseCell_), rows_ - 1);
    const auto c = static_cast<std::size_t>(y * columns_ + x);
    // Without branches: most entries of a cell are near the box but not in it.
    const Entry** out = gathered_.data();
    const auto end = static_cast<std::size_t>(cellStart_[c + 1]);
    for (auto k = static_cast<std::size_t>(cellStart_[c]); k < end; ++k) {
      const CellItem& b = cellItems_[k];
      *out = b.entry;
      out += static_cast<int>((b.hi.x >= lo.x) & (b.lo.x <= hi.x) & (b.hi.y >= lo.y) & (b.lo.y <= hi.y));
    }
    gatheredCount_ = static_cast<int>(out - gathered_.data());
    return;
  }
  const int x0 = CellX(lo.x), x1 = CellX(hi.x), y0 = CellY(lo.y), y1 = CellY(hi.y);
  gatheredCount_ = 0;
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    stamp_ = 1;
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const auto c = static_cast<std::size_t>(y * columns_ + x);
      for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const Entry& e = *cellItems_[static_cast<std::size_t>(k)].entry;
        auto& seen = stamps_[static_cast<std::size_t>(e.shape)];
        if (seen == stamp_) continue;
        seen = stamp_;
        if (e.hi.x >= lo.x && e.lo.x <= hi.x && e.hi.y >= lo.y && e.lo.y <= hi.y)
          gathered_[static_cast<std::size_t>(gatheredCount_++)] = &e;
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

bool SweptCircleStepper::SweepEntry(const Entry& e, Vector2 p, Vector2 d, float r, float h,
                                    Impact& out) const {
  const Vector2 q = p + d * h;
  if (std::max(p.x, q.x) + r < e.lo.x || std::min(p.x, q.x) - r > e.hi.x || std::max(p.y, q.y) + r < e.lo.y ||
      std::min(p.y, q.y) - r > e.hi.y) {
    return false;
  }
  return e.aligned ? SweepBox(e, p, d, r, h, out)
                   : Sweep(shapes_[static_cast<std::size_t>(e.shape)], p, d, r, h, out);
}

float SweptCircleStepper::DistanceTo(const Entry& e, Vector2 p, Vector2& normal) const {
  return e.aligned ? DistanceToBox(e, p, normal)
                   : Distance(shapes_[static_cast<std::size_t>(e.shape)], p, normal);
}

// A moving circle against an axis-aligned rounded box: the slabs of the box grown
// by both radii give the entry; entering beyond a corner, the corner's circle decides.
bool SweptCircleStepper::SweepBox(const Entry& b, Vector2 p, Vector2 d, float r, float h, Impact& out) {
  const float R = r + b.rounding;
  const Vector2 m = p - b.center;
  const float E[2] = {b.half.x + R, b.half.y + R};
  const float M[2] = {m.x, m.y};
  const float D[2] = {d.x, d.y};
  float t0 = 0.0f, t1 = h;
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(D[k]) < 1e-12f) {
      if (std::fabs(M[k]) > E[k]) return false;
      continue;
    }
    float ta = (-E[k] - M[k]) / D[k], tb = (E[k] - M[k]) / D[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  const Vector2 q = m + d * t0;
  const bool beyondX = std::fabs(q.x) > b.half.x, beyondY = std::fabs(q.y) > b.half.y;
  const float sx = q.x < 0.0f ? -1.0f : 1.0f, sy = q.y < 0.0f ? -1.0f : 1.0f;
  if (beyondX && beyondY) {
    float t = 0.0f;
    Vector2 n;
    if (!SweepCorner({sx * b.half.x, sy * b.half.y}, R, m, d, h, t, n)) return false;
    out = {t, n};
    return true;
  }
  Vector2 n;
  if (beyondX) {
    n = {sx, 0.0f};
  } else if (beyondY) {
    n = {0.0f, sy};
  } else {  // starts inside the core: out through the nearest face
    n = b.half.x - std::fabs(q.x) < b.half.y - std::fabs(q.y) ? Vector2{sx, 0.0f} : Vector2{0.0f, sy};
  }
  if (Dot(n, d) >= 0.0f) return false;  // leaving
  out = {t0, n};
  return true;
}

float SweptCircleStepper::DistanceToBox(const Entry& b, Vector2 p, Vector2& normal) {
  const float rounding = b.rounding;
  const Vector2 m = p - b.center;
  const float sx = m.x < 0.0f ? -1.0f : 1.0f, sy = m.y < 0.0f ? -1.0f : 1.0f;
  const float dx = std::fabs(m.x) - b.half.x, dy = std::fabs(m.y) - b.half.y;
  if (dx <= 0.0f && dy <= 0.0f) {
    normal = dx > dy ? Vector2{sx, 0.0f} : Vector2{0.0f, sy};
    return std::max(dx, dy) - rounding;
  }
  const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  const float len = std::sqrt(ox * ox + oy * oy);
  normal = {sx * ox / len, sy * oy / len};
  return len - rounding;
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

void SweptCircleStepper::Note(std::vector<Event>& out, int shape, bool hit, Vector2 point, Vector2 normal) {
  for (Event& e : out) {
    if (e.shape != shape) continue;
    if (hit && !e.hit) e = {shape, true, point, normal};
    return;
  }
  out.push_back({shape, hit, point, normal});
}

float SweptCircleStepper::Margin(const Circle& c, float dt) const {
  return maxShapeSpeed_ * dt + c.radius + kTouchSkin + 1.0f;
}

void SweptCircleStepper::GatherStretch(Vector2 from, Vector2 velocity, float span, float margin) {
  const Vector2 to = from + velocity * span;
  Gather(Vector2{std::min(from.x, to.x) - margin, std::min(from.y, to.y) - margin},
         Vector2{std::max(from.x, to.x) + margin, std::max(from.y, to.y) + margin});
}

bool SweptCircleStepper::MoveIfClear(Circle& c, float dt) {
  gatheredAhead_ = false;
  if (!shapes_.empty() && dt > 0.0f) {
    GatherStretch(c.position, c.velocity, dt, Margin(c, dt));
    if (gatheredCount_ > 0) {
      gatheredAhead_ = true;
      return false;
    }
  }
  c.position = c.position + c.velocity * dt;
  return true;
}

void SweptCircleStepper::Move(Circle& c, float dt, std::vector<Event>& out) {
  out.clear();
  const bool ahead = gatheredAhead_;
  gatheredAhead_ = false;
  if (shapes_.empty() || !(dt > 0.0f)) {
    c.position = c.position + c.velocity * dt;
    return;
  }
  // Each straight stretch gathers the shapes around it; most steps are one stretch.
  const float margin = Margin(c, dt);
  const auto gather = [&](Vector2 from, Vector2 velocity, float span) {
    GatherStretch(from, velocity, span, margin);
  };
  if (!ahead) gather(c.position, c.velocity, dt);
  if (gatheredCount_ == 0) {  // nothing within reach: most circles, most steps
    c.position = c.position + c.velocity * dt;
    return;
  }
  const float speed = Length(c.velocity);
  const std::uint32_t collidesWith = c.collidesWith;
  const bool ballTrigger = c.trigger;
  const auto meets = [&](const Entry& e) { return (collidesWith & e.layerBit) != 0; };
  const auto solid = [&](const Entry& e) { return !ballTrigger && !e.trigger; };

  Vector2 p = c.position;
  Vector2 v = c.velocity;
  // A shape moved onto the circle by code pushes it out first; out of one may be
  // into another (a ball between two bricks), so a few rounds.
  for (int round = 0; round < kPushRounds; ++round) {
    bool pushed = false;
    for (const Entry* e : Gathered()) {
      if (!meets(*e) || !solid(*e)) continue;
      const Vector2 at = p + e->velocity * dt;
      if (!Near(*e, at, c.radius)) continue;
      Vector2 n;
      const float sep = DistanceTo(*e, at, n) - c.radius;
      if (sep < -kSlack) {
        p = p - n * sep;
        pushed = true;
      }
    }
    if (!pushed) break;
  }

  bool anyTrigger = false;
  for (const Entry* e : Gathered()) anyTrigger = anyTrigger || (meets(*e) && !solid(*e));
  const auto crossTriggers = [&](Vector2 from, float h, float span) {
    if (!anyTrigger) return;
    for (const Entry* e : Gathered()) {
      if (!meets(*e) || solid(*e)) continue;
      Impact imp{};
      if (SweepEntry(*e, from + e->velocity * h, v - e->velocity, c.radius, span, imp)) {
        Note(out, e->shape, false, {}, {});
      }
    }
  };

  float h = dt;
  for (int bounce = 0; bounce <= kMaxBounces && h > 0.0f; ++bounce) {
    if (bounce > 0) {
      gather(p, v, h);
      anyTrigger = false;
      for (const Entry* e : Gathered()) anyTrigger = anyTrigger || (meets(*e) && !solid(*e));
    }
    const Entry* hit = nullptr;
    Impact first{h, {}};
    for (const Entry* e : Gathered()) {
      if (!meets(*e) || !solid(*e)) continue;
      Impact imp{};
      if (SweepEntry(*e, p + e->velocity * h, v - e->velocity, c.radius, first.time, imp) &&
          (hit == nullptr || imp.time < first.time)) {
        hit = e;
        first = imp;
      }
    }
    if (hit == nullptr || bounce == kMaxBounces) {
      crossTriggers(p, h, h);
      if (hit == nullptr) p = p + v * h;  // out of bounces: the rest of the step is dropped
      break;
    }
    crossTriggers(p, h, first.time);
    p = p + v * first.time;
    const Vector2 n = first.normal;
    Note(out, hit->shape, true, p - n * c.radius, n);
    const Vector2 vk = hit->velocity;
    const float vn = Dot(v - vk, n);
    if (vn < 0.0f) {
      v = v - n * (2.0f * vn);
      const float now = Length(v);
      if (now > 0.0f) v = v * (speed / now);
    }
    h -= first.time;
  }

  // What it overlaps (triggers) or still touches (solids) where it ends.
  for (const Entry* e : Gathered()) {
    if (!meets(*e) || !Near(*e, p, c.radius + kTouchSkin)) continue;
    Vector2 n;
    const float sep = DistanceTo(*e, p, n) - c.radius;
    if (solid(*e) ? sep <= kTouchSkin : sep < 0.0f) Note(out, e->shape, false, p - n * c.radius, n);
  }
  c.position = p;
  c.velocity = v;
}

}  // namespace engine
