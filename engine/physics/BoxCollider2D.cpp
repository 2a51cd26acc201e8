/*
 * Gives Collider2D the box polygon to build; the cast holds because shapeType asks for polygon
 * storage.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::set_size(Vector2 size) {
  size_ = size;
  GeometryChanged();
}

bool BoxCollider2D::WriteShape(int, const ShapeBuilder& builder, b2Shape& shape) const {
  return builder.Box(offset(), size_, static_cast<b2PolygonShape&>(shape));
}

}  // namespace engine
