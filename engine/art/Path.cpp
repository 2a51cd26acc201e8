/*
 * Stores an outline as two lists: verbs, and the points those verbs consume in order, one for Move
 * or Line, two for Quad, three for Cubic and none for Close. The two must grow together, because
 * nothing else ties a point to its verb. Round shapes are reduced to cubics here, so a reader of
 * the lists meets no arc verb. The flag open_ tells whether a contour is running, and start_
 * remembers where it began.
 */
#include "engine/art/Path.h"

#include <algorithm>
#include <cmath>

namespace engine::art {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

Vector2 OnEllipse(Vector2 c, Vector2 radii, float radians) {
  return {c.x + radii.x * std::cos(radians), c.y + radii.y * std::sin(radians)};
}

}  // namespace

Path& Path::MoveTo(Vector2 p) {
  verbs_.push_back(Verb::Move);
  points_.push_back(p);
  start_ = p;
  open_ = true;
  return *this;
}

// Gives a drawing verb a Move to follow. After Close the new contour begins at the closed one's
// first point; with no points stored it begins at the origin, so the start_ left over after Clear
// is not used.
void Path::EnsureStarted() {
  if (!open_) MoveTo(points_.empty() ? Vector2{} : start_);
}

Path& Path::LineTo(Vector2 p) {
  EnsureStarted();
  verbs_.push_back(Verb::Line);
  points_.push_back(p);
  return *this;
}

Path& Path::QuadTo(Vector2 control, Vector2 p) {
  EnsureStarted();
  verbs_.push_back(Verb::Quad);
  points_.insert(points_.end(), {control, p});
  return *this;
}

Path& Path::CubicTo(Vector2 c1, Vector2 c2, Vector2 p) {
  EnsureStarted();
  verbs_.push_back(Verb::Cubic);
  points_.insert(points_.end(), {c1, c2, p});
  return *this;
}

// A repeated Close adds no second verb, and start_ is kept for whatever is drawn next.
Path& Path::Close() {
  if (open_) verbs_.push_back(Verb::Close);
  open_ = false;
  return *this;
}

Path& Path::AddPolygon(std::span<const Vector2> points) {
  if (points.size() < 2) return *this;
  MoveTo(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
  return Close();
}

Path& Path::AddCircle(Vector2 center, float radius, bool counterClockwise) {
  return AddEllipse(center, {radius, radius}, counterClockwise);
}

Path& Path::AddEllipse(Vector2 center, Vector2 radii, bool counterClockwise) {
  // Four cubic quarters; the control distance keeps the error under 0.03%.
  constexpr float k = 0.5522847498f;
  // With y downward the first quarter runs from the right to the bottom, which is clockwise.
  // Negating the vertical radius sends it to the top instead and so reverses the whole contour.
  float sy = counterClockwise ? -1.0f : 1.0f;
  Vector2 r{radii.x, radii.y * sy};
  MoveTo({center.x + r.x, center.y});
  CubicTo({center.x + r.x, center.y + r.y * k}, {center.x + r.x * k, center.y + r.y}, {center.x, center.y + r.y});
  CubicTo({center.x - r.x * k, center.y + r.y}, {center.x - r.x, center.y + r.y * k}, {center.x - r.x, center.y});
  CubicTo({center.x - r.x, center.y - r.y * k}, {center.x - r.x * k, center.y - r.y}, {center.x, center.y - r.y});
  CubicTo({center.x + r.x * k, center.y - r.y}, {center.x + r.x, center.y - r.y * k}, {center.x + r.x, center.y});
  return Close();
}

Path& Path::AddRoundRect(const RectF& rect, float radius, bool counterClockwise) {
  // Opposite corners may meet but not cross: radius 18 on a 100 x 20 rectangle becomes 10.
  float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  float sweep = counterClockwise ? -90.0f : 90.0f;
  Vector2 tl{rect.x + r, rect.y + r}, tr{rect.right() - r, rect.y + r};
  Vector2 br{rect.right() - r, rect.bottom() - r}, bl{rect.x + r, rect.bottom() - r};
  open_ = false;
  if (!counterClockwise) {
    MoveTo({rect.x + r, rect.y});
    // Only corners are listed, since the line ArcTo adds to reach each arc's start draws the
    // straight edge before it.
    ArcTo(tr, r, -90.0f, sweep).ArcTo(br, r, 0.0f, sweep).ArcTo(bl, r, 90.0f, sweep).ArcTo(tl, r, 180.0f, sweep);
  } else {
    MoveTo({rect.x, rect.y + r});
    ArcTo(bl, r, 180.0f, sweep).ArcTo(br, r, 90.0f, sweep).ArcTo(tr, r, 0.0f, sweep).ArcTo(tl, r, -90.0f, sweep);
  }
  return Close();
}

Path& Path::ArcTo(Vector2 center, float radius, float startDegrees, float sweepDegrees) {
  Vector2 radii{radius, radius};
  float a0 = startDegrees * kDegToRad;
  if (open_) {
    LineTo(OnEllipse(center, radii, a0));
  } else {
    MoveTo(OnEllipse(center, radii, a0));
  }
  // A cubic follows at most a quarter turn closely, so 100 degrees becomes two pieces of 50. A
  // zero sweep still gives one piece.
  int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDegrees) / 90.0f)));
  float step = sweepDegrees * kDegToRad / static_cast<float>(pieces);
  // Handle length as a fraction of the radius; a 90 degree step gives 0.5523, the constant in
  // AddEllipse. It takes the sign of step, which turns the handles round for negative sweeps.
  float k = 4.0f / 3.0f * std::tan(step / 4.0f);
  for (int i = 0; i < pieces; ++i) {
    float s = a0 + step * static_cast<float>(i), e = s + step;
    Vector2 p0 = OnEllipse(center, radii, s), p1 = OnEllipse(center, radii, e);
    Vector2 c1{p0.x - k * radius * std::sin(s), p0.y + k * radius * std::cos(s)};
    Vector2 c2{p1.x + k * radius * std::sin(e), p1.y - k * radius * std::cos(e)};
    CubicTo(c1, c2, p1);
  }
  return *this;
}

void Path::Clear() {
  verbs_.clear();
  points_.clear();
  open_ = false;
}

RectF Path::Bounds() const {
  if (points_.empty()) return {};
  // Starting from a real point rather than zero keeps the origin out of the bounds.
  Vector2 lo = points_[0], hi = points_[0];
  for (Vector2 p : points_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine::art
