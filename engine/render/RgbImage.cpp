/*
 * Holds RGB pixels and turns them into PNG bytes or a PNG file. SavePng calls EncodeToPng, which
 * wraps the pixels in an SDL surface and lets SDL_image write into a byte vector through
 * VectorSink. An empty vector is the sign of failure along the way.
 */
#include "engine/render/RgbImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/AtomicFile.h"

namespace engine {

namespace {

// An SDL stream that appends whatever is written to a byte vector.
struct VectorSink {
  static SDL_RWops* Open(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only points at the vector, which must therefore outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr;
    rw->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(Bytes(ops).size()); };
    // A seek moves nothing: it reports the end, where the next write lands anyway.
    rw->seek = [](SDL_RWops* ops, Sint64, int) -> Sint64 { return static_cast<Sint64>(Bytes(ops).size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* ptr, size_t size, size_t num) -> size_t {
      const auto* p = static_cast<const std::uint8_t*>(ptr);
      Bytes(ops).insert(Bytes(ops).end(), p, p + size * num);
      return num;
    };
    rw->close = [](SDL_RWops* ops) -> int {
      SDL_FreeRW(ops);
      return 0;
    };
    return rw;
  }
  static std::vector<std::uint8_t>& Bytes(SDL_RWops* ops) {
    return *static_cast<std::vector<std::uint8_t>*>(ops->hidden.unknown.data1);
  }
};

}  // namespace

RgbImage::RgbImage(int width, int height) { Resize(width, height); }

void RgbImage::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Assign overwrites old contents too, so a resize to the same size also turns the picture black.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3u, 0);
}

std::vector<std::uint8_t> RgbImage::EncodeToPng() const {
  std::vector<std::uint8_t> out;
  if (empty()) return out;
  // The surface borrows the pixels without copying them, hence the const_cast; it is freed below
  // while they are still alive.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_,
                                                            height_, 24, width_ * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return out;
  SDL_RWops* sink = VectorSink::Open(out);
  // The final 1 makes SDL_image close the sink, which frees the stream through the close callback.
  const bool ok = sink != nullptr && IMG_SavePNG_RW(surface, sink, 1) == 0;
  SDL_FreeSurface(surface);
  // Drops the bytes written before a failure, so callers never get half a PNG.
  if (!ok) out.clear();
  return out;
}

bool RgbImage::SavePng(const std::string& path, std::string* error) const {
  std::vector<std::uint8_t> png = EncodeToPng();
  if (png.empty()) {
    if (error != nullptr) *error = empty() ? "the picture is empty" : std::string("PNG encoding failed: ") + SDL_GetError();
    return false;
  }
  return AtomicFile::Write(path, png, error);
}

}  // namespace engine
