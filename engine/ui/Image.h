#pragma once
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or, without one, a plain colour) filling the rectangle.
//   Simple: the sprite stretched over the rectangle (or fitted, with preserveAspect).
//   Sliced: borders at their own size, the middle stretched (needs a sprite border).
//   Tiled:  copies of the sprite at its own size from the lower-left corner.
//   Filled: only fillAmount of it shown, growing from fillOrigin horizontally,
//           vertically, or sweeping around the centre (Radial360).
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
  // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.

  const Sprite& sprite() const { return sprite_; }
  void set_sprite(Sprite sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void set_type(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float a) { fillAmount_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  int fillOrigin() const { return fillOrigin_; }
  void set_fillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void set_fillClockwise(bool v) { fillClockwise_ = v; }
  bool fillCenter() const { return fillCenter_; }
  void set_fillCenter(bool v) { fillCenter_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool v) { preserveAspect_ = v; }

  // Sizes the rectangle to the sprite's own size.
  void SetNativeSize();

  void Draw(RenderContext& context) override;

 private:
  Rect DrawRect();
  void DrawLinearFill(RenderContext& context, const Rect& r, const UvRect& uv);
  void DrawRadialFill(RenderContext& context, const Rect& r, const UvRect& uv);

  Sprite sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  std::vector<MeshVertex> fan_;
  std::vector<int> fanIndices_;
};

}  // namespace engine
