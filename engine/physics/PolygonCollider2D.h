#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A convex polygon in local space: the convex hull of its points, which may have
// at most 8 corners (Box2D's limit); anything else leaves it without a shape.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void set_points(std::vector<Vector2> points);

 protected:
  b2Shape::Type shapeType() const override { return b2Shape::e_polygon; }
  bool WriteShape(int index, const ShapeBuilder& builder, b2Shape& shape) const override;

 private:
  std::vector<Vector2> points_{{-50.0f, -50.0f}, {50.0f, -50.0f}, {50.0f, 50.0f}, {-50.0f, 50.0f}};
};

}  // namespace engine
