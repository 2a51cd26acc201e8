/*
 * Works out how many whole or partial tiles cover the rectangle, then sends them to the
 * RenderContext one quad at a time, row by row from the rectangle's origin. A quad trimmed at the
 * far edge has its texture range trimmed by the same fraction, so the picture is cut and not
 * squeezed.
 */
#include "engine/render/TiledQuads.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace engine {

void TiledQuads::Draw(RenderContext& context, const Sprite& sprite, const Transform::Affine& m, const Rect& rect,
                      Color color, BlendMode blend) {
  if (!sprite || rect.width <= 0.0f || rect.height <= 0.0f) return;
  const Vector2 tile = sprite.size();
  if (tile.x <= 0.0f || tile.y <= 0.0f) return;
  // A width of 25 with tiles 10 wide gives ceil(2.5) = 3 columns, the last one 5 wide.
  const int cols = static_cast<int>(std::ceil(rect.width / tile.x));
  const int rows = static_cast<int>(std::ceil(rect.height / tile.y));
  // Above the limit the whole fill is skipped. The product is taken in long long because cols *
  // rows can exceed an int.
  if (static_cast<long long>(cols) * rows > kMaxTiles) return;
  const float u0 = sprite.uMin(), u1 = sprite.uMax(), vt = sprite.vTop(), vb = sprite.vBottom();
  for (int r = 0; r < rows; ++r) {
    const float y = rect.y + static_cast<float>(r) * tile.y;
    const float h = std::min(tile.y, rect.yMax() - y);
    for (int c = 0; c < cols; ++c) {
      const float x = rect.x + static_cast<float>(c) * tile.x;
      const float w = std::min(tile.x, rect.xMax() - x);
      // A cut tile shows the part of the picture from its bottom-left corner.
      const UvRect uv{u0, vb + (vt - vb) * (h / tile.y), u0 + (u1 - u0) * (w / tile.x), vb};
      context.DrawRect(sprite.texture(), blend, m, Rect{x, y, w, h}, uv, color);
    }
  }
}

}  // namespace engine
