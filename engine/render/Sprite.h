#pragma once
#include <memory>
#include <string>

#include "engine/art/RectI.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

namespace art {
class Image;
}

// Widths in texture pixels of the edges that a sliced image keeps unstretched.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  constexpr bool empty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture with a pivot, as drawn by SpriteRenderer and Image. The
// region is in texture pixels (x right, y down from the texture's top-left); the
// pivot is normalised over the region with (0, 0) at its bottom-left and
// (0.5, 0.5) at its centre. A sprite is a small value: copies share the texture.
// A default-constructed sprite is empty and tests false.
class Sprite {
 public:
  Sprite() = default;
  // The region is clipped to the texture.
  Sprite(std::shared_ptr<Texture> texture, art::RectI region, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 1.0f, std::string name = {});
  // The whole texture.
  explicit Sprite(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1.0f);
  // A sprite on a texture of its own made from the picture.
  static Sprite FromImage(const art::Image& image, Vector2 pivot = {0.5f, 0.5f}, std::string name = {});

  explicit operator bool() const { return texture_ != nullptr; }
  Texture* texture() const { return texture_.get(); }
  const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
  const art::RectI& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const std::string& name() const;
  const SpriteBorder& border() const { return border_; }
  Sprite& set_border(SpriteBorder border) {
    border_ = border;
    return *this;
  }
  Sprite& set_name(std::string name);

  // Size in world units (pixels / pixelsPerUnit).
  Vector2 size() const;
  // Texture coordinates of the region's edges (0..1; v grows downward).
  float uMin() const;
  float uMax() const;
  float vTop() const;
  float vBottom() const;

  // Same texture, region, pivot and scale (the name does not count).
  bool operator==(const Sprite& other) const;

 private:
  std::shared_ptr<Texture> texture_;
  art::RectI rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 1.0f;
  SpriteBorder border_;
  // Shared, so that copying a sprite (a brick changing its look) allocates nothing.
  std::shared_ptr<const std::string> name_;
};

}  // namespace engine
