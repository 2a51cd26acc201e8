#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace Vellmora {

// On the camera that draws the game's screen canvases: keeps its half-height at
// half the canvases' height for the screen (the reference resolution scaled to
// fit), so one world unit is one canvas unit as it is for a canvas drawn over
// everything, and the scene objects those canvases show line up with their UI.
class CanvasCameraFit : public engine::Behaviour {
 public:
  engine::Vector2 referenceResolution{720.0f, 1280.0f};

  // The camera's half-height for a screen of that many pixels.
  static float OrthographicSizeFor(engine::Vector2 reference, int width, int height);
  void Fit();

  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace Vellmora
