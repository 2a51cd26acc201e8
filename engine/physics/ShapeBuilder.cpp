/*
 * Maps local geometry through m_ into the body's frame and fills in Box2D shapes, returning false
 * for input it rejects. Circles and boxes that are too small grow to a minimum size, whereas tiny
 * edges and polygons are refused. Box falls back to Polygon when the map shears it. Polygon welds
 * close points, builds a hull and checks it before Box2D receives it.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinExtent = 0.5f * b2_linearSlop;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain over welded points; returns the hull size (counter-clockwise).
int ConvexHull(std::array<b2Vec2, 16>& pts, int n, std::array<b2Vec2, 32>& hull) {
  std::sort(pts.begin(), pts.begin() + n,
            [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  // Walks back along the upper side. The limit k + 1 protects the finished lower chain from being
  // popped, and the starting point is added again at the end, hence the k - 1 below.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  return k > 1 ? k - 1 : k;
}

float HullArea(const std::array<b2Vec2, 32>& hull, int n) {
  float twice = 0.0f;
  // For the unit square the cross products are 0, 1, 1 and 0, so the area is 1.
  for (int i = 0; i < n; ++i) twice += b2Cross(hull[i], hull[(i + 1) % n]);
  return 0.5f * twice;
}

}  // namespace

b2Vec2 ShapeBuilder::Point(Vector2 p) const {
  return {m_.a * p.x + m_.c * p.y + m_.tx, m_.b * p.x + m_.d * p.y + m_.ty};
}

float ShapeBuilder::ScaleX() const { return std::sqrt(m_.a * m_.a + m_.b * m_.b); }
float ShapeBuilder::ScaleY() const { return std::sqrt(m_.c * m_.c + m_.d * m_.d); }

bool ShapeBuilder::Circle(Vector2 center, float radius, b2CircleShape& out) const {
  // A circle cannot become an ellipse, so the larger scale wins: radius 2 under scales 1 and 3
  // gives 6.
  float r = std::fabs(radius) * std::max(ScaleX(), ScaleY());
  if (!std::isfinite(r)) return false;
  out.m_p = Point(center);
  out.m_radius = std::max(r, kMinExtent);
  return true;
}

bool ShapeBuilder::Box(Vector2 center, Vector2 size, b2PolygonShape& out) const {
  float sx = ScaleX();
  float sy = ScaleY();
  float shear = m_.a * m_.c + m_.b * m_.d;
  if (!std::isfinite(sx + sy + shear)) return false;
  // shear is the dot product of the mapped axes, so this compares the cosine of their angle with
  // 1e-4. Beyond that a rotated rectangle no longer fits.
  if (std::fabs(shear) > 1e-4f * sx * sy) {
    Vector2 h{size.x * 0.5f, size.y * 0.5f};
    std::array<Vector2, 4> corners{
        Vector2{center.x - h.x, center.y - h.y}, Vector2{center.x + h.x, center.y - h.y},
        Vector2{center.x + h.x, center.y + h.y}, Vector2{center.x - h.x, center.y + h.y}};
    return Polygon(corners.data(), 4, out);
  }
  float hx = std::max(std::fabs(size.x) * 0.5f * sx, kMinExtent);
  float hy = std::max(std::fabs(size.y) * 0.5f * sy, kMinExtent);
  // The x axis alone gives the angle, since mirroring y leaves a centred rectangle unchanged.
  out.SetAsBox(hx, hy, Point(center), std::atan2(m_.b, m_.a));
  return true;
}

bool ShapeBuilder::Polygon(const Vector2* points, int count, b2PolygonShape& out) const {
  if (count < 3 || count > 16) return false;
  std::array<b2Vec2, 16> welded{};
  int n = 0;
  for (int i = 0; i < count; ++i) {
    b2Vec2 p = Point(points[i]);
    if (!p.IsValid()) return false;
    bool unique = std::none_of(welded.begin(), welded.begin() + n, [&](b2Vec2 q) {
      return b2DistanceSquared(p, q) < b2_linearSlop * b2_linearSlop;
    });
    if (unique) welded[static_cast<std::size_t>(n++)] = p;
  }
  if (n < 3) return false;
  std::array<b2Vec2, 32> hull{};
  int h = ConvexHull(welded, n, hull);
  // Collinear points end up as a two-corner hull and are refused here.
  if (h < 3 || h > b2_maxPolygonVertices || HullArea(hull, h) < b2_linearSlop * b2_linearSlop) return false;
  out.Set(hull.data(), h);
  return true;
}

bool ShapeBuilder::Edge(Vector2 a, Vector2 b, b2EdgeShape& out) const {
  b2Vec2 pa = Point(a);
  b2Vec2 pb = Point(b);
  if (!pa.IsValid() || !pb.IsValid() || b2DistanceSquared(pa, pb) < b2_linearSlop * b2_linearSlop)
    return false;
  out.SetTwoSided(pa, pb);
  return true;
}

}  // namespace engine
