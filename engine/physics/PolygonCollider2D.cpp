/*
 * Stores a polygon's points and, when its shape is asked for, passes them to the builder shifted
 * by the collider's offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::set_points(std::vector<Vector2> points) {
  if (points.size() > 16)
    Log::Error("PolygonCollider2D: at most 16 points (and 8 hull corners) are supported");
  points_ = std::move(points);
  GeometryChanged();
}

bool PolygonCollider2D::WriteShape(int, const ShapeBuilder& builder, b2Shape& shape) const {
  // set_points logs an oversized list but still stores it, so this check keeps the loop inside the
  // 16-element array.
  if (points_.size() > 16) return false;
  std::array<Vector2, 16> shifted{};
  for (std::size_t i = 0; i < points_.size(); ++i) shifted[i] = points_[i] + offset();
  return builder.Polygon(shifted.data(), static_cast<int>(points_.size()),
                         static_cast<b2PolygonShape&>(shape));
}

}  // namespace engine
