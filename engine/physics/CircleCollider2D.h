#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the object's origin plus offset; under uneven scale the larger axis sets the radius.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void set_radius(float radius);

 protected:
  b2Shape::Type shapeType() const override { return b2Shape::e_circle; }
  bool WriteShape(int index, const ShapeBuilder& builder, b2Shape& shape) const override;

 private:
  float radius_ = 50.0f;
};

}  // namespace engine
