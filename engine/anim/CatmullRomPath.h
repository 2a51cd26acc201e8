#pragma once
#include <span>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

// A Catmull-Rom curve through a list of points, measured with a fixed number
// of samples per segment so that it can be travelled at constant speed: the
// sample table finds the stretch a distance falls in, and a short refinement
// on the curve's own speed places the point inside it, so that bends do not
// make the travel speed wobble. The ends are extended by mirroring their
// neighbours, so the curve leaves the first point heading for the second.
// Rebuilding reuses the storage.
class CatmullRomPath {
 public:
  static constexpr int kSamplesPerSegment = 10;

  // Consecutive duplicate points are dropped; fewer than two points make a
  // path that stays at its only point.
  void Build(std::span<const Vector3> points);
  void Clear();

  // The point at a fraction 0..1 of the path's length.
  Vector3 PointAtDistanceFraction(float fraction) const;
  // The point at a curve parameter 0..1 (uniform per segment, not per length).
  Vector3 PointAtParameter(float t) const;
  float length() const { return totalLength_; }
  int segmentCount() const;
  const std::vector<Vector3>& points() const { return points_; }

 private:
  Vector3 Segment(int segment, float u) const;
  float Speed(int segment, float u) const;
  // Length of the curve from u0 to u1 within one segment (Simpson's rule).
  float ArcLength(int segment, float u0, float u1) const;
  Vector3 ControlPoint(int index) const;

  std::vector<Vector3> points_;
  // Cumulative length at each sample; sample k sits at parameter k / samples.
  std::vector<float> lengths_;
  float totalLength_ = 0.0f;
};

}  // namespace engine
