/*
 * Gives Box2D the polyline one segment at a time: shape i joins points i and i + 1, so three
 * points make shapes 0 and 1.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void EdgeCollider2D::set_points(std::vector<Vector2> points) {
  points_ = std::move(points);
  GeometryChanged();
}

bool EdgeCollider2D::WriteShape(int index, const ShapeBuilder& builder, b2Shape& shape) const {
  auto i = static_cast<std::size_t>(index);
  return builder.Edge(points_[i] + offset(), points_[i + 1] + offset(), static_cast<b2EdgeShape&>(shape));
}

}  // namespace engine
