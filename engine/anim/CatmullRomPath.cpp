/*
 * Turns points into a smooth curve and a table of running lengths, so that a distance can be
 * turned into a position. Build fills both together, and the queries only read them. Segment gives
 * the position, Speed the size of its derivative, and ArcLength integrates that speed;
 * PointAtDistanceFraction uses all three.
 */
#include "engine/anim/CatmullRomPath.h"

#include <algorithm>

namespace engine {

void CatmullRomPath::Clear() {
  points_.clear();
  lengths_.clear();
  totalLength_ = 0.0f;
}

void CatmullRomPath::Build(std::span<const Vector3> points) {
  Clear();
  for (const Vector3& p : points) {
    // Only the last kept point is compared, so a path may return to an earlier point, as a closed
    // loop does.
    if (points_.empty() || Vector3::Distance(points_.back(), p) > 1e-4f) points_.push_back(p);
  }
  if (points_.size() < 2) return;
  const int samples = segmentCount() * kSamplesPerSegment;
  // The extra entry is the leading 0: three points give 2 segments, 20 samples and 21 entries.
  lengths_.reserve(static_cast<std::size_t>(samples) + 1);
  lengths_.push_back(0.0f);
  const float step = 1.0f / kSamplesPerSegment;
  for (int k = 0; k < samples; ++k) {
    // Sample 13 covers segment 1 from u = 0.3 to 0.4.
    const float u0 = static_cast<float>(k % kSamplesPerSegment) * step;
    totalLength_ += ArcLength(k / kSamplesPerSegment, u0, u0 + step);
    lengths_.push_back(totalLength_);
  }
}

int CatmullRomPath::segmentCount() const {
  return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1;
}

Vector3 CatmullRomPath::ControlPoint(int index) const {
  const int n = static_cast<int>(points_.size());
  // Needs at least two points. With points at 0 and 3 on an axis, the mirrored one before them is
  // at -3.
  if (index < 0) return points_[0] * 2.0f - points_[1];
  if (index >= n) return points_[n - 1] * 2.0f - points_[n - 2];
  return points_[static_cast<std::size_t>(index)];
}

Vector3 CatmullRomPath::Segment(int segment, float u) const {
  const Vector3 p0 = ControlPoint(segment - 1);
  const Vector3 p1 = ControlPoint(segment);
  const Vector3 p2 = ControlPoint(segment + 1);
  const Vector3 p3 = ControlPoint(segment + 2);
  const float u2 = u * u;
  const float u3 = u2 * u;
  // This yields p1 at u = 0 and p2 at u = 1, so adjoining segments meet exactly at the given
  // points.
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

float CatmullRomPath::Speed(int segment, float u) const {
  const Vector3 p0 = ControlPoint(segment - 1);
  const Vector3 p1 = ControlPoint(segment);
  const Vector3 p2 = ControlPoint(segment + 1);
  const Vector3 p3 = ControlPoint(segment + 2);
  // The derivative of Segment with respect to u; the two formulas must change together.
  const Vector3 d = ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * u) +
                     (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * u * u)) *
                    0.5f;
  return d.magnitude();
}

float CatmullRomPath::ArcLength(int segment, float u0, float u1) const {
  return (u1 - u0) / 6.0f *
         (Speed(segment, u0) + 4.0f * Speed(segment, 0.5f * (u0 + u1)) + Speed(segment, u1));
}

Vector3 CatmullRomPath::PointAtParameter(float t) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_[0];
  const int segments = segmentCount();
  const float s = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
  // At t = 1, s equals the segment count; the limit keeps the last segment and u becomes 1.
  const int seg = std::min(static_cast<int>(s), segments - 1);
  return Segment(seg, s - static_cast<float>(seg));
}

Vector3 CatmullRomPath::PointAtDistanceFraction(float fraction) const {
  if (points_.size() < 2 || totalLength_ <= 0.0f) return points_.empty() ? Vector3{} : points_.back();
  // An overshooting ease holds at the ends rather than leaving the curve.
  if (fraction <= 0.0f || fraction >= 1.0f) return PointAtParameter(fraction <= 0.0f ? 0.0f : 1.0f);
  const float target = fraction * totalLength_;
  // Both ends have returned already, so target is below the last entry and k is at least 1 and
  // within the table.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
  const std::size_t k =
      static_cast<std::size_t>(it - lengths_.begin());  // lengths_[k-1] <= target < lengths_[k]
  const float a = lengths_[k - 1];
  const float b = lengths_[k];
  // Between lengths 2.0 and 2.5, a target of 2.2 gives 0.4.
  const float local = b > a ? (target - a) / (b - a) : 0.0f;
  // The stretch between samples k-1 and k lies inside one segment.
  const int segment = static_cast<int>(k - 1) / kSamplesPerSegment;
  const float step = 1.0f / kSamplesPerSegment;
  const float u0 = static_cast<float>(static_cast<int>(k - 1) % kSamplesPerSegment) * step;
  const float u1 = u0 + step;
  const float wanted = local * ArcLength(segment, u0, u1);
  float u = u0 + local * step;
  // Newton steps: the length error divided by the speed corrects u, and the clamp keeps it inside
  // the stretch.
  for (int i = 0; i < 3; ++i) {
    const float speed = Speed(segment, u);
    // A curve almost at rest would make the division blow up, so the current u is kept.
    if (speed <= 1e-6f) break;
    u = std::clamp(u - (ArcLength(segment, u0, u) - wanted) / speed, u0, u1);
  }
  return Segment(segment, u);
}

}  // namespace engine
