#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/art/RectF.h"
#include "engine/core/Vector2.h"

namespace engine::art {

// An outline made of contours of lines and Bezier curves, in drawing units. Filled
// with Painter::FillPath (non-zero or even-odd) or stroked with Painter::StrokePath.
// Curves are flattened when drawn, after the transform, so they stay smooth at any
// scale.
class Path {
 public:
  enum class Verb : std::uint8_t { Move, Line, Quad, Cubic, Close };

  Path& MoveTo(Vector2 p);
  Path& LineTo(Vector2 p);
  Path& QuadTo(Vector2 control, Vector2 p);
  Path& CubicTo(Vector2 c1, Vector2 c2, Vector2 p);
  Path& Close();

  // Whole closed contours. Clockwise on screen unless counterClockwise is set;
  // with the non-zero rule a contour of opposite direction cuts a hole.
  Path& AddPolygon(std::span<const Vector2> points);
  Path& AddCircle(Vector2 center, float radius, bool counterClockwise = false);
  Path& AddEllipse(Vector2 center, Vector2 radii, bool counterClockwise = false);
  Path& AddRoundRect(const RectF& rect, float radius, bool counterClockwise = false);
  // Arc around center from startDegrees through sweepDegrees (positive turns
  // clockwise on screen), joined to the current point by a line.
  Path& ArcTo(Vector2 center, float radius, float startDegrees, float sweepDegrees);

  void Clear();
  bool empty() const { return verbs_.empty(); }
  std::span<const Verb> verbs() const { return verbs_; }
  std::span<const Vector2> points() const { return points_; }
  // Control-point bounds (contains the curve).
  RectF Bounds() const;

 private:
  void EnsureStarted();

  std::vector<Verb> verbs_;
  std::vector<Vector2> points_;
  Vector2 start_;
  bool open_ = false;
};

}  // namespace engine::art
