#pragma once
#include <string>

#include "engine/core/Rect.h"
#include "engine/render/RgbImage.h"

namespace engine {

// Reading back what the current renderer has drawn this frame. Call it after
// drawing (from a routine waiting for the end of the frame) to get the finished
// picture; screen rectangles are in pixels with the origin at the bottom-left.
class ScreenCapture {
 public:
  // The rectangle rounded to whole pixels; black where it leaves the screen.
  // Empty when there is no renderer or the rectangle is empty.
  static RgbImage ReadPixels(const Rect& screenRect);
  static RgbImage CaptureScreen();
  // The whole screen as a PNG file (written atomically) in a folder that exists; no
  // folder is made. False with the reason in error.
  static bool CaptureScreenshot(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
