/*
 * Reads the current render system's picture back into an RgbImage and can save it as a PNG.
 * CaptureScreenshot builds on CaptureScreen, which builds on ReadPixels; an empty picture carries
 * failure up through them.
 */
#include "engine/render/ScreenCapture.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RgbImage ScreenCapture::ReadPixels(const Rect& r) {
  RgbImage out;
  RenderSystem* render = RenderSystem::Current();
  const int x = static_cast<int>(std::lround(r.x));
  const int y = static_cast<int>(std::lround(r.y));
  const int w = static_cast<int>(std::lround(r.width));
  const int h = static_cast<int>(std::lround(r.height));
  if (render == nullptr || w <= 0 || h <= 0) return out;
  // The backend may have sized the picture before failing, so it is replaced with an empty one
  // that callers can recognise.
  if (!render->ReadPixels(x, y, w, h, out)) out = RgbImage();
  return out;
}

RgbImage ScreenCapture::CaptureScreen() {
  return ReadPixels(Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, std::string* error) {
  // The file goes into a folder the caller has; a mistyped path must not grow folders.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A bare file name has no parent folder and skips the check. Passing ec makes a failed lookup
  // count as a missing folder instead of throwing.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    if (error != nullptr) *error = "the folder '" + folder.string() + "' does not exist";
    return false;
  }
  RgbImage picture = CaptureScreen();
  if (picture.empty()) {
    if (error != nullptr) *error = "nothing has been drawn to capture";
    return false;
  }
  return picture.SavePng(path, error);
}

}  // namespace engine
