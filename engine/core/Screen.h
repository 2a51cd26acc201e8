#pragma once

namespace engine {

// The drawable size in pixels; the renderer updates it on resize.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height);
};

}  // namespace engine
