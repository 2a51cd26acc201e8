/*
 * Holds the drawing size and an optional height cap as process-wide values, starting at 720 by
 * 1280 with no cap.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {
int g_width = 720;
int g_height = 1280;
int g_capHeight = 0;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return 160.0f; }
void Screen::SetResolution(int /*width*/, int height, bool /*fullScreen*/) {
  g_capHeight = height > 0 ? height : 0;
}

int Screen::resolutionCapHeight() { return g_capHeight; }

// Zero or a negative value leaves that dimension as it was.
void Screen::SetSize(int width, int height) {
  if (width > 0) g_width = width;
  if (height > 0) g_height = height;
}

}  // namespace engine
