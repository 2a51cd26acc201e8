/*
 * Chooses a draw path by mode and gives the sliced and tiled paths a local rectangle to fill; an
 * empty sprite draws nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SlicedQuads.h"
#include "engine/render/TiledQuads.h"

namespace engine {

void SpriteRenderer::Render(RenderContext& context) {
  if (!sprite_) return;
  const Transform::Affine& m = transform()->worldMatrix();
  const Vector2 pivot = sprite_.pivot();
  // Pivot (0.5, 0.5) and size (4, 2) give x from -2 to 2 and y from -1 to 1.
  const Rect area{-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
  if (drawMode_ == DrawMode::Sliced && !sprite_.border().empty()) {
    SlicedQuads::Draw(context, sprite_, m, area, color_, blendMode());
    return;
  }
  if (drawMode_ == DrawMode::Tiled) {
    TiledQuads::Draw(context, sprite_, m, area, color_, blendMode());
    return;
  }
  context.DrawSprite(sprite_, m, color_, blendMode(), flipX_, flipY_);
}

}  // namespace engine
