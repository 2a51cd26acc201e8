#pragma once
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform (rotated and scaled with it), tinted
// by color. In Sliced mode the sprite's borders keep their size and the middle
// stretches to fill `size` (world units); in Tiled mode copies of the sprite
// fill `size` (floors, backgrounds). Both place `size` around the sprite's pivot.
class SpriteRenderer : public Renderer {
 public:
  enum class DrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

  const Sprite& sprite() const { return sprite_; }
  void set_sprite(Sprite sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void set_color(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void set_flipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void set_flipY(bool flip) { flipY_ = flip; }
  DrawMode drawMode() const { return drawMode_; }
  void set_drawMode(DrawMode mode) { drawMode_ = mode; }
  Vector2 size() const { return size_; }
  void set_size(Vector2 size) { size_ = size; }

  void Render(RenderContext& context) override;

 private:
  Sprite sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  DrawMode drawMode_ = DrawMode::Simple;
  Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
