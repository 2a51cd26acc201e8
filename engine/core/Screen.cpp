#include "engine/core/Screen.h"

namespace engine {

namespace {
int g_width = 720;
int g_height = 1280;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return 160.0f; }
void Screen::SetSize(int width, int height) {
  if (width > 0) g_width = width;
  if (height > 0) g_height = height;
}

}  // namespace engine
