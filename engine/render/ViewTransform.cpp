/*
 * Builds the scale and offset that place world points on a y-down screen, from a camera's pixel
 * rectangle and extents or around a chosen centre.
 */
#include "engine/render/ViewTransform.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

ViewTransform ViewTransform::ForCamera(Camera& camera, int screenHeight) {
  const Rect r = camera.pixelRect();
  const Vector2 half = camera.halfExtents();
  const Vector3 c = camera.transform()->position();
  ViewTransform v;
  // A zero extent falls back to 1 pixel per unit instead of dividing by zero.
  v.sx = half.x > 0.0f ? r.width / (2.0f * half.x) : 1.0f;
  const float up = half.y > 0.0f ? r.height / (2.0f * half.y) : 1.0f;
  v.sy = -up;
  v.ox = r.x + r.width * 0.5f - c.x * v.sx;
  // The rectangle's y counts from the bottom: y = 0 and height 600 on an 800-pixel screen put the
  // centre at 500.
  v.oy = static_cast<float>(screenHeight) - (r.y + r.height * 0.5f) + c.y * up;
  return v;
}

ViewTransform ViewTransform::Centered(Vector2 center, float unitsToPixels, int screenWidth, int screenHeight) {
  ViewTransform v;
  v.sx = unitsToPixels;
  v.sy = -unitsToPixels;
  v.ox = static_cast<float>(screenWidth) * 0.5f - center.x * unitsToPixels;
  v.oy = static_cast<float>(screenHeight) * 0.5f + center.y * unitsToPixels;
  return v;
}

}  // namespace engine
