/*
 * Keeps a picture's RGBA bytes in CPU memory and records which part of them the renderer has yet
 * to pick up. The factories lead into one another, from PNG path to image to raw bytes to Write,
 * which copies rows and marks the area it touched. The gpu_ record is shared with
 * SdlRenderBackend, which is reached through the owner pointer when the texture dies.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/art/Image.h"
#include "engine/core/Log.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

namespace {
// The first id is 1. This is a plain integer, so textures have to be created from one thread at a
// time.
std::uint64_t g_nextTextureId = 1;
}

// pixels_ is sized from the clamped members, which works because width_ and height_ are declared
// before it: a 0 x 5 request gets 1 * 5 * 4 = 20 zero bytes.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      id_(g_nextTextureId++),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0) {}

Texture::~Texture() {
  if (gpu_.owner != nullptr) gpu_.owner->ReleaseTexture(*this);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const std::uint8_t* rgba, std::string name) {
  auto texture = Create(width, height, std::move(name));
  // Tests the caller's sizes, not the clamped ones: a 0 x 0 request still yields a 1 x 1
  // transparent texture, with nothing copied.
  if (rgba != nullptr && width > 0 && height > 0) texture->Write(0, 0, width, height, rgba, width * 4);
  return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const art::Image& image, std::string name) {
  return FromRgba(image.width(), image.height(), reinterpret_cast<const std::uint8_t*>(image.data()),
                  std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  auto image = art::Image::LoadPng(path);
  if (!image) {
    Log::Error("Texture: " + image.error());
    return nullptr;
  }
  return FromImage(*image, path);
}

void Texture::set_filter(Filter filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  gpu_.filterDirty = true;
}

void Texture::MarkDirty() { gpu_.allDirty = true; }

void Texture::MarkDirty(const art::RectI& region) {
  art::RectI clipped = region.Intersect({0, 0, width_, height_});
  if (clipped.empty()) return;
  gpu_.dirty = gpu_.dirty.Union(clipped);
}

void Texture::Write(int x, int y, int width, int height, const std::uint8_t* rgba, int pitch) {
  art::RectI target = art::RectI{x, y, width, height}.Intersect({0, 0, width_, height_});
  if (target.empty() || rgba == nullptr) return;
  const auto rowBytes = static_cast<std::size_t>(target.width) * 4u;
  for (int row = 0; row < target.height; ++row) {
    // When clipping moves the target's corner, the source skips the same rows and columns: with x
    // = -2 the target starts at 0, so each source row is read from 2 pixels, or 8 bytes, in.
    const std::uint8_t* src = rgba + static_cast<std::ptrdiff_t>(target.y - y + row) * pitch +
                              static_cast<std::ptrdiff_t>(target.x - x) * 4;
    std::uint8_t* dst = pixels_.data() + (static_cast<std::size_t>(target.y + row) * width_ + target.x) * 4u;
    std::memcpy(dst, src, rowBytes);
  }
  MarkDirty(target);
}

}  // namespace engine
