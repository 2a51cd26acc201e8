#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in the object's local space (it turns and scales with the object).
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void set_size(Vector2 size);

 protected:
  b2Shape::Type shapeType() const override { return b2Shape::e_polygon; }
  bool WriteShape(int index, const ShapeBuilder& builder, b2Shape& shape) const override;

 private:
  Vector2 size_{100.0f, 100.0f};
};

}  // namespace engine
