#pragma once
#include "engine/core/Transform.h"
#include "engine/physics/BodyPose.h"

class b2Body;

namespace engine {

// Conversions between transforms and Box2D bodies used by the physics world.
class PoseSync {
 public:
  static BodyPose PoseOf(Transform& t);
  // Moves the body to the pose and wakes what it may now touch.
  static void Push(b2Body& body, const BodyPose& pose);
  // Copies a moved body's pose to the transform (z kept); returns false if it had not moved.
  static bool WriteBack(Transform& t, const b2Body& body, bool keepRotation, BodyPose& synced);
  // The map from a collider's local units to its body's frame in metres.
  static Transform::Affine ToBody(const Transform::Affine& colliderWorld, const b2Body& body);
  static bool LinearEqual(const Transform::Affine& a, const Transform::Affine& b);
  static bool Equal(const Transform::Affine& a, const Transform::Affine& b);
  // Equal within what Box2D can tell apart.
  static bool Near(const Transform::Affine& a, const Transform::Affine& b);
};

}  // namespace engine
