/*
 * Projects the rectangle's four corners through the current view and takes their bounding box, so
 * a rotated mask clips to a larger upright area.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SDL_Rect RectMask2D::ClipRect(RenderContext& context) {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr) return context.clipBounds();
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& c : corners) {
    const SDL_FPoint p = context.view().Apply(c.x, c.y);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // Edges are rounded, not the size, so masks sharing an edge meet on the same pixel: 10.4 to 20.6
  // gives left 10 and width 11.
  const int left = static_cast<int>(std::lround(x0));
  const int top = static_cast<int>(std::lround(y0));
  return SDL_Rect{left, top, std::max(0, static_cast<int>(std::lround(x1)) - left),
                  std::max(0, static_cast<int>(std::lround(y1)) - top)};
}

}  // namespace engine
