/*
 * Ties a pixel region of a shared texture to a pivot and a scale, and derives world size and
 * texture coordinates from them. The other constructor and FromImage both go through the first
 * constructor, which clips the region and replaces a scale that is not positive with 1, so size()
 * never divides by zero.
 */
#include "engine/render/Sprite.h"

#include "engine/art/Image.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, art::RectI region, Vector2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f),
      name_(name.empty() ? nullptr : std::make_shared<const std::string>(std::move(name))) {
  if (texture_ != nullptr) rect_ = region.Intersect({0, 0, texture_->width(), texture_->height()});
}

// The texture is copied rather than moved into the call, because the other arguments still read it
// and their evaluation order is unspecified.
Sprite::Sprite(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit)
    : Sprite(texture, texture != nullptr ? art::RectI{0, 0, texture->width(), texture->height()} : art::RectI{},
             pivot, pixelsPerUnit, texture != nullptr ? texture->name() : std::string{}) {}

Sprite Sprite::FromImage(const art::Image& image, Vector2 pivot, std::string name) {
  auto texture = Texture::FromImage(image, name);
  return Sprite(texture, art::RectI{0, 0, texture->width(), texture->height()}, pivot, 1.0f, std::move(name));
}

const std::string& Sprite::name() const {
  // The getter returns a reference, so a nameless sprite needs a string that outlives the call.
  static const std::string kNone;
  return name_ != nullptr ? *name_ : kNone;
}

Sprite& Sprite::set_name(std::string name) {
  // Points to a new string instead of editing the shared one, so copies of this sprite keep their
  // name.
  name_ = name.empty() ? nullptr : std::make_shared<const std::string>(std::move(name));
  return *this;
}

Vector2 Sprite::size() const {
  return {static_cast<float>(rect_.width) / pixelsPerUnit_, static_cast<float>(rect_.height) / pixelsPerUnit_};
}

// A region at x 32, 16 wide, on a texture 128 wide spans u 0.25 to 0.375.
float Sprite::uMin() const { return texture_ ? static_cast<float>(rect_.x) / static_cast<float>(texture_->width()) : 0.0f; }
float Sprite::uMax() const {
  return texture_ ? static_cast<float>(rect_.right()) / static_cast<float>(texture_->width()) : 1.0f;
}
float Sprite::vTop() const {
  return texture_ ? static_cast<float>(rect_.y) / static_cast<float>(texture_->height()) : 0.0f;
}
float Sprite::vBottom() const {
  return texture_ ? static_cast<float>(rect_.bottom()) / static_cast<float>(texture_->height()) : 1.0f;
}

// Textures compare by identity, not by content, and the border counts too.
bool Sprite::operator==(const Sprite& other) const {
  return texture_ == other.texture_ && rect_ == other.rect_ && pivot_ == other.pivot_ &&
         pixelsPerUnit_ == other.pixelsPerUnit_ && border_ == other.border_;
}

}  // namespace engine
