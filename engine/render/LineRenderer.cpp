/*
 * Turns a list of points into a triangle strip with two vertices per point, one on each side of
 * the line. Render rebuilds the strip on each call from the current points, widths and colours,
 * then hands it to the context, so setters need not mark anything as changed.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
}  // namespace

// Points that remain keep their values; a negative count empties the line.
void LineRenderer::set_positionCount(int count) { points_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index out of range");
    return;
  }
  points_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { points_.assign(positions.begin(), positions.end()); }

float LineRenderer::sortingDepth() {
  if (!useWorldSpace_ || points_.empty()) return transform()->worldZ();
  float z = 0.0f;
  for (const Vector3& p : points_) z += p.z;
  return z / static_cast<float>(points_.size());
}

void LineRenderer::BuildStrip() {
  vertices_.clear();
  indices_.clear();
  const int n = positionCount();
  const bool closed = loop_ && n > 2;
  float total = 0.0f;
  for (int i = 1; i < n; ++i) total += Vector2::Distance(points_[static_cast<std::size_t>(i - 1)], points_[static_cast<std::size_t>(i)]);
  // Indices wrap around, so in a loop the point before the first is the last one.
  auto point = [&](int i) -> Vector2 { return points_[static_cast<std::size_t>((i + n) % n)]; };
  Vector2 lastDir{1.0f, 0.0f};
  float run = 0.0f;
  const float u0 = sprite_ ? sprite_.uMin() : 0.0f, u1 = sprite_ ? sprite_.uMax() : 1.0f;
  const float vt = sprite_ ? sprite_.vTop() : 0.0f, vb = sprite_ ? sprite_.vBottom() : 1.0f;
  for (int i = 0; i < n; ++i) {
    const Vector2 p = point(i);
    if (i > 0) run += Vector2::Distance(point(i - 1), p);
    const Vector2 in = (i > 0 || closed) ? (p - point(i - 1)).normalized() : Vector2{};
    const Vector2 out = (i < n - 1 || closed) ? (point(i + 1) - p).normalized() : Vector2{};
    Vector2 dir = (in + out).normalized();
    // A full reversal makes the two directions cancel out, and repeated points have none. The
    // outgoing direction is tried first, then the incoming one, then that of the previous point,
    // so the strip keeps a width.
    if (dir.sqrMagnitude() < 1e-6f) dir = out.sqrMagnitude() > 0.0f ? out : (in.sqrMagnitude() > 0.0f ? in : lastDir);
    lastDir = dir;
    Vector2 normal = Perpendicular(dir);
    // Mitre: widen the joint so both segments keep their width, within reason.
    const Vector2 seg = out.sqrMagnitude() > 0.0f ? out : in;
    // This is the cosine of half the turn. A right-angle corner gives about 0.707, which widens
    // the joint 1.41 times; the floor of 0.5 below caps sharper corners at double width.
    const float cosHalf = seg.sqrMagnitude() > 0.0f ? std::fabs(Vector2::Dot(normal, Perpendicular(seg))) : 1.0f;
    // The total leaves out a loop's closing segment, so the last point has t = 1 and the closing
    // segment blends back to the start values. A line of no length uses the start values
    // throughout.
    const float t = total > 0.0f ? run / total : 0.0f;
    const float half = 0.5f * widthMultiplier_ * (startWidth_ + (endWidth_ - startWidth_) * t) / std::max(cosHalf, 0.5f);
    const Color c = Color::Lerp(startColor_, endColor_, t);
    const float u = u0 + (u1 - u0) * t;
    vertices_.push_back({p + normal * half, {u, vt}, c});
    vertices_.push_back({p - normal * half, {u, vb}, c});
  }
  const int segments = closed ? n : n - 1;
  for (int s = 0; s < segments; ++s) {
    // Even vertices lie on one side and odd ones on the other. Segment 0 gives triangles 0, 1, 3
    // and 0, 3, 2; in a loop the last segment wraps to the first pair.
    const int a = 2 * s, b = 2 * ((s + 1) % n);
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

void LineRenderer::Render(RenderContext& context) {
  if (positionCount() < 2) return;
  BuildStrip();
  // World-space points are already placed, so the object's own matrix must not move them again.
  static const Transform::Affine kIdentity{};
  const Transform::Affine& m = useWorldSpace_ ? kIdentity : transform()->worldMatrix();
  context.DrawMesh(sprite_ ? sprite_.texture() : nullptr, blendMode(), m, vertices_, indices_);
}

}  // namespace engine
