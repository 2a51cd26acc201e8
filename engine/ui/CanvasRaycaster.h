#pragma once
#include <vector>

#include "engine/input/UiRaycaster.h"
#include "engine/render/LayerOrder.h"

namespace engine {

class Camera;
class ScreenLayer;

// Finds the UI element under a screen point for the event system: canvases are
// searched from the one drawn last (on top) down, and within a canvas the last
// drawn ray target under the point wins. A camera with a PhysicsRaycaster2D
// adds the colliders of its world, below that camera's canvases and above
// everything drawn before it. Graphics below a CanvasGroup that does
// not block rays, or outside a RectMask2D, are passed over. The first canvas to
// be enabled installs the shared one when the event system has none, so hosts
// and tests need not; a host may install its own instead.
class CanvasRaycaster final : public UiRaycaster {
 public:
  static CanvasRaycaster& Shared();

  GameObject* RaycastUi(Vector2 screenPoint) override;

 private:
  GameObject* RaycastLayers(Camera* camera, Vector2 screenPoint);

  LayerOrder order_;
  std::vector<Camera*> cameras_;
  std::vector<ScreenLayer*> scratch_;
};

}  // namespace engine
