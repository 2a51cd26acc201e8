/*
 * Sizes an orthographic camera to the scaled canvas, setting it only when the value differs.
 */
#include "game/ui/CanvasCameraFit.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace Vellmora {

float CanvasCameraFit::OrthographicSizeFor(engine::Vector2 reference, int width, int height) {
  const float w = static_cast<float>(std::max(1, width));
  const float h = static_cast<float>(std::max(1, height));
  const float scale = std::min(w / std::max(1.0f, reference.x), h / std::max(1.0f, reference.y));
  // For a 720 x 1280 reference on a 1080 x 2400 screen, scale is min(1.5, 1.875) = 1.5, so the
  // half-height is 2400 / 1.5 / 2 = 800.
  return h / scale * 0.5f;
}

void CanvasCameraFit::Fit() {
  auto* camera = GetComponent<engine::Camera>();
  if (camera == nullptr) return;
  const float half =
      OrthographicSizeFor(referenceResolution, engine::Screen::width(), engine::Screen::height());
  if (camera->orthographicSize() != half) camera->set_orthographicSize(half);
}

}  // namespace Vellmora
