/*
 * Counts the triangle commands of submitted lists without drawing them, answers pixel reads with
 * zeros and takes its size from Screen.
 */
#include "engine/render/NullBackend.h"

#include <cstring>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RgbImage.h"

namespace engine {

void NullBackend::Submit(const DrawList& list) { drawCalls_ += list.triangleCommandCount(); }

bool NullBackend::ReadPixels(int, int, int width, int height, RgbImage& out) {
  if (width <= 0 || height <= 0) return false;
  // The clear below writes three bytes for each requested pixel, so out must have that size first.
  if (out.width() != width || out.height() != height) out.Resize(width, height);
  std::memset(out.data(), 0, static_cast<std::size_t>(width) * height * 3u);
  return true;
}

int NullBackend::screenWidth() const { return Screen::width(); }
int NullBackend::screenHeight() const { return Screen::height(); }

}  // namespace engine
