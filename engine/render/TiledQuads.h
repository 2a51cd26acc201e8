#pragma once
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/BlendMode.h"

namespace engine {

class RenderContext;
class Sprite;

// Covers a rectangle with copies of a sprite at its own size, starting from the
// rectangle's bottom-left corner; the last row and column are cut to fit. Each
// copy is its own quad, so atlas sprites tile without wrapping the texture.
class TiledQuads {
 public:
  // Copies beyond this many are not drawn (a guard against a tiny sprite on a huge area).
  static constexpr int kMaxTiles = 4096;

  static void Draw(RenderContext& context, const Sprite& sprite, const Transform::Affine& m, const Rect& rect,
                   Color color, BlendMode blend);
};

}  // namespace engine
