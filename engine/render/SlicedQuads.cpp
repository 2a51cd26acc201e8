/*
 * Cuts the target rectangle and the sprite's texture region into matching three-by-three grids and
 * sends each cell that has an area to the render context as one textured rectangle. The cuts are
 * placed in the rectangle's local units, and the matrix is passed along unchanged.
 */
#include "engine/render/SlicedQuads.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace engine {

void SlicedQuads::Draw(RenderContext& context, const Sprite& sprite, const Transform::Affine& m, const Rect& rect,
                       Color color, BlendMode blend, bool fillCenter) {
  if (!sprite) return;
  const SpriteBorder& b = sprite.border();
  const float ppu = sprite.pixelsPerUnit();
  float l = b.left / ppu, r = b.right / ppu, bo = b.bottom / ppu, t = b.top / ppu;
  // Shrink borders that do not fit, keeping their ratio.
  if (l + r > rect.width && l + r > 0.0f) {
    // Borders of 6 and 2 units in a width of 4 give k = 0.5 and become 3 and 1, which leaves the
    // middle column no width. The texture cuts below still use the full pixel borders.
    const float k = rect.width / (l + r);
    l *= k, r *= k;
  }
  if (bo + t > rect.height && bo + t > 0.0f) {
    const float k = rect.height / (bo + t);
    bo *= k, t *= k;
  }
  const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + bo, rect.yMax() - t, rect.yMax()};
  const auto& tex = *sprite.texture();
  const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  const art::RectI& sr = sprite.rect();
  const float us[4] = {static_cast<float>(sr.x) / tw, (static_cast<float>(sr.x) + b.left) / tw,
                       (static_cast<float>(sr.right()) - b.right) / tw, static_cast<float>(sr.right()) / tw};
  // v runs downward: the bottom row of the rectangle is the bottom of the region.
  const float vs[4] = {static_cast<float>(sr.bottom()) / th, (static_cast<float>(sr.bottom()) - b.bottom) / th,
                       (static_cast<float>(sr.y) + b.top) / th, static_cast<float>(sr.y) / th};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (!fillCenter && row == 1 && col == 1) continue;
      const Rect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // A zero border, or borders that fill the whole rectangle, collapse a row or column.
      if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
      // Row 0 is the bottom row and vs falls as the row rises, so vs[row + 1] belongs to the
      // piece's top edge.
      context.DrawRect(sprite.texture(), blend, m, piece, UvRect{us[col], vs[row + 1], us[col + 1], vs[row]}, color);
    }
  }
}

}  // namespace engine
