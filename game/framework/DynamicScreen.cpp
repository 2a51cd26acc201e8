/*
 * Computes an orthographic half-height from the screen's pixel size and gives it to the camera at
 * creation; later size changes are not followed here.
 */
#include "game/framework/DynamicScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/framework/Debug.h"

namespace Vellmora {

// A 720x1600 screen is narrower than 9:16 and gets 1 * 1.25 * 640 = 800, which keeps 720 units
// across. Wider screens, and sizes of zero or less, get 640.
float DynamicScreen::OrthographicSizeFor(int width, int height) {
  constexpr float designWidth = 720.0f;
  constexpr float designHeight = 1280.0f;
  if (width <= 0 || height <= 0) return designHeight * 0.5f / PIXELS_TO_UNITS;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Taller than 9:16: keep the width, show more height.
  if (w / h < designWidth / designHeight) return designWidth / w * (h / designHeight) * (designHeight * 0.5f);
  return designHeight * 0.5f / PIXELS_TO_UNITS;
}

void DynamicScreen::VellmoraAwake() {
  DisplayBehaviour::VellmoraAwake();
  auto* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) {
    // Nothing to fit; the object is left as it is.
    Debug::LogError(NO_CAMERA_ERROR);
    return;
  }
  if (refreshEnabled) camera->set_enabled(false);
  camera->set_orthographicSize(OrthographicSizeFor(engine::Screen::width(), engine::Screen::height()));
  if (refreshEnabled) StartRoutine(EnableNextFrame(camera));
}

engine::Routine DynamicScreen::EnableNextFrame(engine::Camera* camera_) {
  // The routine outlives this frame, so it holds a Ref, which it can test after the wait, instead
  // of the bare pointer.
  engine::Ref<engine::Camera> camera(camera_);
  co_await engine::NextFrame{};
  if (camera) camera->set_enabled(true);
}

}  // namespace Vellmora
