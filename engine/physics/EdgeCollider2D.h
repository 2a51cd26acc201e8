#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open polyline of two-sided segments (one Box2D edge per segment), in local
// space. Changing the number of points rebuilds it, ending its contacts.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void set_points(std::vector<Vector2> points);
  int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

 protected:
  b2Shape::Type shapeType() const override { return b2Shape::e_edge; }
  int shapeCount() const override { return edgeCount(); }
  bool WriteShape(int index, const ShapeBuilder& builder, b2Shape& shape) const override;

 private:
  std::vector<Vector2> points_{{-50.0f, 0.0f}, {50.0f, 0.0f}};
};

}  // namespace engine
