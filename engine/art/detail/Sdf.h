#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Vector2.h"

namespace engine::art::detail {

// Signed distances (negative inside) of the painter's analytic shapes, in drawing
// units, each relative to the shape's own centre.
struct Sdf {
  static float Length(float x, float y) { return std::sqrt(x * x + y * y); }

  static float Circle(Vector2 p, float r) { return Length(p.x, p.y) - r; }

  // Box of half size h with corner radii {top-left, top-right, bottom-right,
  // bottom-left}; y grows downward.
  static float RoundBox(Vector2 p, Vector2 h, const float (&radii)[4]) {
    float r = p.x < 0.0f ? (p.y < 0.0f ? radii[0] : radii[3]) : (p.y < 0.0f ? radii[1] : radii[2]);
    float qx = std::fabs(p.x) - h.x + r;
    float qy = std::fabs(p.y) - h.y + r;
    float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return std::min(std::max(qx, qy), 0.0f) + outside - r;
  }

  // Close to the true distance near the outline, which is all anti-aliasing needs.
  static float Ellipse(Vector2 p, Vector2 r) {
    float k1 = Length(p.x / (r.x * r.x), p.y / (r.y * r.y));
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    float k0 = Length(p.x / r.x, p.y / r.y);
    return k0 * (k0 - 1.0f) / k1;
  }

  static float Segment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = Vector2::Dot(ba, ba);
    float t = len2 > 0.0f ? std::clamp(Vector2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa.x - ba.x * t, pa.y - ba.y * t);
  }

  // Arc of radius r centred on +x, reaching `half` radians either side (0..pi),
  // with round ends; thickness 0 (subtract half the stroke width).
  static float Arc(Vector2 p, float r, Vector2 edge) {
    p.y = std::fabs(p.y);
    bool beyond = edge.x * p.y - edge.y * p.x > 0.0f;
    return beyond ? Length(p.x - edge.x * r, p.y - edge.y * r) : std::fabs(Length(p.x, p.y) - r);
  }

  // Pie slice of radius r centred on +x; edge = (cos half, sin half).
  static float Pie(Vector2 p, float r, Vector2 edge) {
    p.y = std::fabs(p.y);
    float l = Length(p.x, p.y) - r;
    float t = std::clamp(Vector2::Dot(p, edge), 0.0f, r);
    float m = Length(p.x - edge.x * t, p.y - edge.y * t);
    float side = edge.x * p.y - edge.y * p.x > 0.0f ? 1.0f : -1.0f;
    return std::max(l, m * side);
  }
};

}  // namespace engine::art::detail
