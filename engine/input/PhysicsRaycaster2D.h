#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class Collider2D;
class GameObject;

// Put on a camera: pointer events (IPointerDown/Up/Click, drags) reach the
// objects with enabled 2D colliders that this camera draws in its world pass,
// as if they were UI elements. The event system asks the cameras from the one
// drawn last down; within a camera its canvases lie over its world, and the
// topmost collider (smallest z) under the point wins. Colliders inside a canvas
// drawn by a camera are found by that canvas, in its own order, instead.
class PhysicsRaycaster2D : public Behaviour {
 public:
  // Layers that take rays, within the camera's culling mask.
  std::uint32_t eventMask() const { return eventMask_; }
  void set_eventMask(std::uint32_t mask) { eventMask_ = mask; }

  // The enabled raycaster on that camera's object, or null.
  static PhysicsRaycaster2D* Of(Camera& camera);
  // The object of the topmost collider under the screen point, or null.
  GameObject* Raycast(Vector2 screenPoint);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint32_t eventMask_ = 0xffffffffu;
  std::vector<Collider2D*> hits_;
  static std::vector<PhysicsRaycaster2D*> s_listed;
};

}  // namespace engine
