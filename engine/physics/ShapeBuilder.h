#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

// Turns collider geometry given in the collider's local units into Box2D shapes
// in the body's frame (metres), through the affine map from one to the other
// (the object's scale, rotation and offset from the body included). Every call
// refuses degenerate input, which Box2D would replace by a 1 m box.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(const Transform::Affine& localToBodyMetres) : m_(localToBodyMetres) {}

  b2Vec2 Point(Vector2 local) const;
  bool Circle(Vector2 center, float radius, b2CircleShape& out) const;
  bool Box(Vector2 center, Vector2 size, b2PolygonShape& out) const;
  // Convex hull of the points; false if it has fewer than 3 or more than 8 corners.
  bool Polygon(const Vector2* points, int count, b2PolygonShape& out) const;
  // A two-sided segment; false if shorter than Box2D's tolerance.
  bool Edge(Vector2 a, Vector2 b, b2EdgeShape& out) const;

 private:
  float ScaleX() const;
  float ScaleY() const;
  const Transform::Affine m_;
};

}  // namespace engine
