#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SlicedQuads.h"

namespace engine {

void SpriteRenderer::Render(RenderContext& context) {
  if (!sprite_) return;
  const Transform::Affine& m = transform()->worldMatrix();
  if (drawMode_ == DrawMode::Sliced && !sprite_.border().empty()) {
    const Vector2 pivot = sprite_.pivot();
    SlicedQuads::Draw(context, sprite_, m, Rect{-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y}, color_,
                      blendMode());
    return;
  }
  context.DrawSprite(sprite_, m, color_, blendMode(), flipX_, flipY_);
}

}  // namespace engine
