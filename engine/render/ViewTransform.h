#pragma once
#include <SDL_rect.h>

#include "engine/core/Vector2.h"

namespace engine {

class Camera;

// Maps world (or canvas) units to target pixels of the game screen, whose y
// grows downward: target = (x * sx + ox, y * sy + oy). Cameras do not rotate,
// so an axis-aligned scale and offset is all a view needs.
struct ViewTransform {
  float sx = 1.0f;
  float sy = -1.0f;
  float ox = 0.0f;
  float oy = 0.0f;

  // The camera's orthographic view on a screen of the given height in pixels.
  static ViewTransform ForCamera(Camera& camera, int screenHeight);
  // center (world) lands on the middle of a screen of the given size; unitsToPixels per world unit.
  static ViewTransform Centered(Vector2 center, float unitsToPixels, int screenWidth, int screenHeight);

  SDL_FPoint Apply(float x, float y) const { return {x * sx + ox, y * sy + oy}; }
  // Target pixel (y down) back to world units.
  Vector2 Unapply(float tx, float ty) const { return {(tx - ox) / sx, (ty - oy) / sy}; }
};

}  // namespace engine
