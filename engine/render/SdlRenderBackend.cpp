/*
 * Plays a recorded draw list through an SDL_Renderer and reads the result back. BeginFrameIn fixes
 * the viewport that Submit draws in and ReadPixels measures from, so it has to run first in a
 * frame. Textures are uploaded lazily: Submit asks Resolve for a handle, and Resolve creates the
 * SDL texture if needed and has Upload send the changed pixels. Each uploaded texture and
 * uploaded_ refer to each other, and both ends are cleared together when the texture is released
 * or the renderer is destroyed.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RgbImage.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
}  // namespace

SdlRenderBackend::~SdlRenderBackend() { DestroyRenderer(); }

void SdlRenderBackend::Attach(SDL_Renderer* renderer) {
  // The old renderer goes first, which also makes its textures forget their handles, so they are
  // uploaded again to the new one on next use.
  DestroyRenderer();
  renderer_ = renderer;
  SDL_RendererInfo info{};
  software_ = renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderBackend::DestroyRenderer() {
  // The renderer frees its textures; the Texture objects must stop pointing at them.
  for (Texture* t : uploaded_) t->gpu_ = Texture::Gpu{};
  uploaded_.clear();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlRenderBackend::ReleaseTexture(Texture& texture) {
  Texture::Gpu& gpu = texture.gpu_;
  // A texture owned by another backend, or by none, is left alone.
  if (gpu.owner != this) return;
  if (gpu.handle != nullptr) SDL_DestroyTexture(gpu.handle);
  const auto slot = static_cast<std::size_t>(gpu.slot);
  if (slot < uploaded_.size()) {
    uploaded_[slot] = uploaded_.back();
    // The last texture moves into the freed slot and must learn its new index, or its own release
    // would remove the wrong entry.
    uploaded_[slot]->gpu_.slot = gpu.slot;
    uploaded_.pop_back();
  }
  gpu = Texture::Gpu{};
}

SDL_Texture* SdlRenderBackend::Resolve(Texture& texture) {
  Texture::Gpu& gpu = texture.gpu_;
  if (gpu.owner != this) {
    // A texture lives in one backend at a time, so the former owner frees its copy before this one
    // makes its own.
    if (gpu.owner != nullptr) gpu.owner->ReleaseTexture(texture);
    gpu.handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                   texture.height());
    if (gpu.handle == nullptr) {
      Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
      return nullptr;
    }
    gpu.owner = this;
    gpu.slot = static_cast<int>(uploaded_.size());
    // A new SDL texture has neither pixels nor filter yet, so both are marked for the Upload call
    // below.
    gpu.allDirty = true;
    gpu.filterDirty = true;
    uploaded_.push_back(&texture);
  }
  Upload(texture);
  return gpu.handle;
}

void SdlRenderBackend::Upload(Texture& texture) {
  Texture::Gpu& gpu = texture.gpu_;
  if (gpu.filterDirty) {
    SDL_SetTextureScaleMode(gpu.handle,
                            texture.filter() == Texture::Filter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    gpu.filterDirty = false;
  }
  if (gpu.allDirty) {
    SDL_UpdateTexture(gpu.handle, nullptr, texture.pixels(), texture.pitch());
  } else if (!gpu.dirty.empty()) {
    const art::RectI& d = gpu.dirty;
    SDL_Rect r{d.x, d.y, d.width, d.height};
    // The source pointer starts at the changed rectangle's first pixel, at 4 bytes per pixel. For
    // a texture 64 wide and a rectangle at (3, 2) that is (2 * 64 + 3) * 4 = 524 bytes in; the
    // pitch stays that of the whole texture, so SDL steps over the rest of each row.
    SDL_UpdateTexture(gpu.handle, &r, texture.pixels() + (static_cast<std::size_t>(d.y) * texture.width() + d.x) * 4u,
                      texture.pitch());
  }
  gpu.allDirty = false;
  gpu.dirty = {};
}

void SdlRenderBackend::BeginFrameIn(const SDL_Rect& viewport) {
  drawCalls_ = 0;
  viewport_ = viewport;
  Screen::SetSize(viewport.w, viewport.h);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Set last, so that what Submit draws is placed relative to the game area's corner and not the
  // whole target's.
  SDL_RenderSetViewport(renderer_, &viewport_);
}

void SdlRenderBackend::ApplyClip(bool clipped, const SDL_Rect& clip) {
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

void SdlRenderBackend::Submit(const DrawList& list) {
  if (renderer_ == nullptr) return;
  const auto vertices = list.vertices();
  const auto indices = list.indices();
  const int vertexCount = static_cast<int>(vertices.size());
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawCommand::Kind::Clear) {
      // A clear fills its own rectangle, whatever clip the command before it left behind. Blending
      // is off, so the colour replaces what was there.
      ApplyClip(false, c.clip);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, c.clearColor.r, c.clearColor.g, c.clearColor.b, c.clearColor.a);
      SDL_RenderFillRect(renderer_, &c.clearRect);
      continue;
    }
    if (c.indexCount <= 0) continue;
    SDL_Texture* tex = c.texture != nullptr ? Resolve(*c.texture) : nullptr;
    if (tex != nullptr) {
      SDL_SetTextureBlendMode(tex, ToSdl(c.blend));
    } else {
      // Without a texture, SDL_RenderGeometry takes the blend mode from the renderer.
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(c.blend));
    }
    ApplyClip(c.clipped, c.clip);
    // When Split returns false, the triangles go out whole through the other branch.
    if (software_ && tex != nullptr &&
        splitter_.Split(vertices, indices, c.firstIndex, c.indexCount, viewport_.w, viewport_.h,
                        std::max(c.texture->width(), c.texture->height()))) {
      const auto cutVertices = splitter_.vertices();
      const auto cutIndices = splitter_.indices();
      if (!cutIndices.empty())
        SDL_RenderGeometry(renderer_, tex, cutVertices.data(), static_cast<int>(cutVertices.size()), cutIndices.data(),
                           static_cast<int>(cutIndices.size()));
    } else {
      // The indices count from the start of the shared vertex array, so all vertices are passed
      // and only the index range is narrowed.
      SDL_RenderGeometry(renderer_, tex, vertices.data(), vertexCount, indices.data() + c.firstIndex, c.indexCount);
    }
    ++drawCalls_;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderBackend::ReadPixels(int x, int y, int width, int height, RgbImage& out) {
  if (width <= 0 || height <= 0) return false;
  if (out.width() != width || out.height() != height) out.Resize(width, height);
  // Resize blackens only on a change of size, so a reused picture is cleared here; what lies off
  // the screen then stays black.
  std::memset(out.data(), 0, static_cast<std::size_t>(width) * height * 3u);
  if (renderer_ == nullptr) return false;
  // Screen rows count up from the bottom; the target's rows count down from the top.
  const int top = viewport_.h - (y + height);
  // With a viewport 100 high, y 90 and height 20 give top = -10. Only 10 rows lie on the screen,
  // and they land in rows 10 to 19 of the picture, below 10 black ones.
  SDL_Rect want{x, top, width, height};
  SDL_Rect screen{0, 0, viewport_.w, viewport_.h};
  SDL_Rect part;
  // A rectangle wholly off the screen is a success with a black picture.
  if (!SDL_IntersectRect(&want, &screen, &part)) return true;
  readBuffer_.resize(static_cast<std::size_t>(part.w) * part.h * 3u);
  // SDL reads in target coordinates, not viewport ones.
  SDL_Rect target{part.x + viewport_.x, part.y + viewport_.y, part.w, part.h};
  SDL_RenderFlush(renderer_);
  if (SDL_RenderReadPixels(renderer_, &target, SDL_PIXELFORMAT_RGB24, readBuffer_.data(), part.w * 3) != 0) {
    Log::Error(std::string("cannot read the screen: ") + SDL_GetError());
    return false;
  }
  for (int row = 0; row < part.h; ++row) {
    // The part's offset from the wanted corner gives the destination, as part may start further
    // right or lower than asked.
    std::memcpy(out.Row(part.y - top + row) + static_cast<std::size_t>(part.x - x) * 3u,
                readBuffer_.data() + static_cast<std::size_t>(row) * part.w * 3u, static_cast<std::size_t>(part.w) * 3u);
  }
  return true;
}

}  // namespace engine
