/*
 * Computes the centred game area and converts points between window and game screen. Both
 * conversions read one global mapping, which stays in force until it is replaced or cleared;
 * without it they only flip y against the Screen height.
 */
#include "engine/render/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine {

namespace {
struct Mapping {
  bool window = false;
  float ppx = 1.0f;
  float ppy = 1.0f;
  SDL_Rect viewport{0, 0, 0, 0};
};
Mapping g_mapping;
}  // namespace

SDL_Rect ScreenFit::Fit(int outputWidth, int outputHeight, int designWidth, int designHeight) {
  const int ow = std::max(1, outputWidth);
  const int oh = std::max(1, outputHeight);
  const double scale = std::min(static_cast<double>(ow) / std::max(1, designWidth),
                                static_cast<double>(oh) / std::max(1, designHeight));
  // An output of 1920x1080 with a 720x1280 design gives the scale min(2.667, 0.84375), so w is
  // 607.5 rounded to 608, h is 1080 and the bars are 656 wide. The clamp keeps rounding from
  // leaving the output or reaching zero.
  const int w = std::clamp(static_cast<int>(std::lround(designWidth * scale)), 1, ow);
  const int h = std::clamp(static_cast<int>(std::lround(designHeight * scale)), 1, oh);
  return SDL_Rect{(ow - w) / 2, (oh - h) / 2, w, h};
}

void ScreenFit::SetWindowMapping(float pixelsPerPointX, float pixelsPerPointY, const SDL_Rect& viewport) {
  g_mapping.window = true;
  // A scale of zero or less becomes 1, because ScreenToWindowPoint divides by it.
  g_mapping.ppx = pixelsPerPointX > 0.0f ? pixelsPerPointX : 1.0f;
  g_mapping.ppy = pixelsPerPointY > 0.0f ? pixelsPerPointY : 1.0f;
  g_mapping.viewport = viewport;
}

void ScreenFit::ClearWindowMapping() { g_mapping = Mapping{}; }

bool ScreenFit::hasWindow() { return g_mapping.window; }

SDL_Rect ScreenFit::viewport() {
  return g_mapping.window ? g_mapping.viewport : SDL_Rect{0, 0, Screen::width(), Screen::height()};
}

Vector2 ScreenFit::WindowToScreenPoint(Vector2 p) {
  if (!g_mapping.window) return {p.x, static_cast<float>(Screen::height()) - p.y};
  const SDL_Rect& v = g_mapping.viewport;
  // Scales points to pixels first, since the viewport is in pixels. With 2 pixels per point and a
  // viewport at x 100, y 0 and height 1000, the point (60, 100) becomes (20, 800);
  // ScreenToWindowPoint undoes these steps in reverse.
  const float px = p.x * g_mapping.ppx - static_cast<float>(v.x);
  const float py = p.y * g_mapping.ppy - static_cast<float>(v.y);
  return {px, static_cast<float>(v.h) - py};
}

Vector2 ScreenFit::ScreenToWindowPoint(Vector2 s) {
  if (!g_mapping.window) return {s.x, static_cast<float>(Screen::height()) - s.y};
  const SDL_Rect& v = g_mapping.viewport;
  return {(s.x + static_cast<float>(v.x)) / g_mapping.ppx,
          (static_cast<float>(v.h) - s.y + static_cast<float>(v.y)) / g_mapping.ppy};
}

bool ScreenFit::IsOnScreen(Vector2 windowPoint) {
  Vector2 s = WindowToScreenPoint(windowPoint);
  const SDL_Rect v = viewport();
  return s.x >= 0.0f && s.y >= 0.0f && s.x < static_cast<float>(v.w) && s.y < static_cast<float>(v.h);
}

}  // namespace engine
