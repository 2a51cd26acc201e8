/*
 * Shrinks the screen resolution once at start, keeping its proportions apart from integer
 * truncation.
 */
#include "game/framework/SetupResolution.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace Vellmora {

SetupResolution::Size SetupResolution::Resolution(int width, int height) {
  // Passed through unchanged, which also keeps a zero height out of the division.
  if (width <= 0 || height <= 0) return {width, height};
  const float scale = std::min(1.0f, static_cast<float>(MAX_HEIGHT) / static_cast<float>(height));
  // 1536x2048 gives scale 0.5 and so 768x1024.
  return {static_cast<int>(static_cast<float>(width) * scale),
          static_cast<int>(static_cast<float>(height) * scale)};
}

void SetupResolution::Start() {
  const Size size = Resolution(engine::Screen::width(), engine::Screen::height());
  engine::Screen::SetResolution(size.width, size.height, true);
}

}  // namespace Vellmora
