#pragma once
#include "engine/core/Routine.h"
#include "game/framework/DisplayBehaviour.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Vellmora {

// Sizes the camera on its object so that the whole 720-unit design width
// stays visible on screens narrower than 9:16, and the whole 1280-unit height
// otherwise. With refreshEnabled the camera stays off until its size is set.
class DynamicScreen : public DisplayBehaviour {
 public:
  static constexpr float PIXELS_TO_UNITS = 1.0f;
  static constexpr const char* NO_CAMERA_ERROR = "Camera컴포넌트가 게임오브젝트에 없습니다.";

  // Set in the scene.
  bool refreshEnabled = true;

  void VellmoraAwake() override;

  // The camera's half-height for a screen of that many pixels.
  static float OrthographicSizeFor(int width, int height);

 private:
  engine::Routine EnableNextFrame(engine::Camera* camera_);
};

}  // namespace Vellmora
