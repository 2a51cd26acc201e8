#pragma once

namespace engine {

// The drawable size in pixels; the renderer updates it on resize.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height);
  // Asks for the game to be drawn at most this many pixels high (0: no cap);
  // a larger output shows the picture scaled up. Full screen is the phone's
  // business: the desktop only caps the drawing size.
  static void SetResolution(int width, int height, bool fullScreen);
  static int resolutionCapHeight();
};

}  // namespace engine
