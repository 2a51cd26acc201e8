#pragma once
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/BlendMode.h"

namespace engine {

class RenderContext;
class Sprite;

// Draws a sprite as nine pieces over a rectangle: corners at their own size,
// edges stretched along one axis, the middle along both. Borders larger than
// the rectangle shrink in proportion.
class SlicedQuads {
 public:
  static void Draw(RenderContext& context, const Sprite& sprite, const Transform::Affine& m, const Rect& rect,
                   Color color, BlendMode blend, bool fillCenter = true);
};

}  // namespace engine
