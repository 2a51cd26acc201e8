#include "engine/ui/CanvasRaycaster.h"

#include "engine/ui/Canvas.h"

namespace engine {

CanvasRaycaster& CanvasRaycaster::Shared() {
  // Never destroyed: the event system may hold it until the program ends.
  static auto* shared = new CanvasRaycaster();
  return *shared;
}

GameObject* CanvasRaycaster::RaycastUi(Vector2 screenPoint) {
  drawOrder_.clear();
  order_.Cameras(cameras_);
  for (Camera* camera : cameras_) {
    order_.Layers(camera, scratch_);
    drawOrder_.insert(drawOrder_.end(), scratch_.begin(), scratch_.end());
  }
  order_.Layers(nullptr, scratch_);
  drawOrder_.insert(drawOrder_.end(), scratch_.begin(), scratch_.end());
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    auto* canvas = dynamic_cast<Canvas*>(*it);
    if (canvas == nullptr) continue;
    if (GameObject* hit = canvas->Raycast(screenPoint)) return hit;
  }
  return nullptr;
}

}  // namespace engine
