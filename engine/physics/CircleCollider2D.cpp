/*
 * Gives Collider2D the circle to build; the cast holds because shapeType asks for circle storage.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::set_radius(float radius) {
  radius_ = radius;
  GeometryChanged();
}

bool CircleCollider2D::WriteShape(int, const ShapeBuilder& builder, b2Shape& shape) const {
  return builder.Circle(offset(), radius_, static_cast<b2CircleShape&>(shape));
}

}  // namespace engine
