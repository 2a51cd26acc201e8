#pragma once
#include <SDL_rect.h>

#include "engine/core/Vector2.h"

namespace engine {

// Fits the game's portrait design into a window with bars, and maps window
// coordinates (SDL's: points, origin top-left) to the game's screen pixels
// (origin bottom-left of the fitted area) for input. The window backend keeps the
// mapping current; without a window, window and screen differ only in y's sense.
class ScreenFit {
 public:
  static constexpr int kDesignWidth = 720;
  static constexpr int kDesignHeight = 1280;

  // The largest rectangle with the design's aspect ratio centred in the output
  // (pixels, top-left origin); never empty for a non-empty output.
  static SDL_Rect Fit(int outputWidth, int outputHeight, int designWidth = kDesignWidth,
                      int designHeight = kDesignHeight);

  // pixelsPerPoint: drawable pixels per window point (2 on a high-DPI display).
  static void SetWindowMapping(float pixelsPerPointX, float pixelsPerPointY, const SDL_Rect& viewport);
  static void ClearWindowMapping();
  static bool hasWindow();
  static SDL_Rect viewport();

  static Vector2 WindowToScreenPoint(Vector2 windowPoint);
  static Vector2 ScreenToWindowPoint(Vector2 screenPoint);
  // True when a window point lies on the game area rather than on a bar.
  static bool IsOnScreen(Vector2 windowPoint);
};

}  // namespace engine
