#include "engine/ui/CanvasRaycaster.h"

#include "engine/input/PhysicsRaycaster2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasRaycaster& CanvasRaycaster::Shared() {
  // Never destroyed: the event system may hold it until the program ends.
  static auto* shared = new CanvasRaycaster();
  return *shared;
}

GameObject* CanvasRaycaster::RaycastLayers(Camera* camera, Vector2 screenPoint) {
  order_.Layers(camera, scratch_);
  for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
    auto* canvas = dynamic_cast<Canvas*>(*it);
    if (canvas == nullptr) continue;
    if (GameObject* hit = canvas->Raycast(screenPoint)) return hit;
  }
  return nullptr;
}

GameObject* CanvasRaycaster::RaycastUi(Vector2 screenPoint) {
  // Backwards through the drawing order: overlay canvases, then each camera
  // from the last drawn, its canvases over its world.
  if (GameObject* hit = RaycastLayers(nullptr, screenPoint)) return hit;
  order_.Cameras(cameras_);
  for (auto it = cameras_.rbegin(); it != cameras_.rend(); ++it) {
    Camera* camera = *it;
    if (GameObject* hit = RaycastLayers(camera, screenPoint)) return hit;
    if (PhysicsRaycaster2D* world = PhysicsRaycaster2D::Of(*camera);
        world != nullptr && world->isActiveAndEnabled()) {
      if (GameObject* hit = world->Raycast(screenPoint)) return hit;
    }
  }
  return nullptr;
}

}  // namespace engine
