#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/art/RectI.h"

struct SDL_Texture;

namespace engine {

namespace art {
class Image;
}
class SdlRenderBackend;

// A picture that sprites and glyphs are cut from. Its pixels stay on the CPU in
// RGBA32 (bytes R, G, B, A, straight alpha, rows top to bottom) and are uploaded
// to the backend that draws them when first drawn and again after MarkDirty, so
// a texture outlives backends and can be edited (the glyph atlas grows this way).
// Shared by the sprites cut from it: hold it in a std::shared_ptr.
class Texture {
 public:
  enum class Filter : std::uint8_t { Point, Bilinear };

  // Transparent black. Sizes below 1 become 1.
  Texture(int width, int height, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  static std::shared_ptr<Texture> FromImage(const art::Image& image, std::string name = {});
  // rgba holds width * height * 4 bytes.
  static std::shared_ptr<Texture> FromRgba(int width, int height, const std::uint8_t* rgba, std::string name = {});
  // Reads a PNG file; null (with the reason logged) when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return width_ * 4; }
  const std::string& name() const { return name_; }
  // Unique for the life of the process.
  std::uint64_t id() const { return id_; }

  Filter filter() const { return filter_; }
  void set_filter(Filter filter);

  std::uint8_t* pixels() { return pixels_.data(); }
  const std::uint8_t* pixels() const { return pixels_.data(); }
  // Call after writing pixels so the next draw uploads them.
  void MarkDirty();
  void MarkDirty(const art::RectI& region);
  // Copies an RGBA32 block (pitch bytes per row) into the pixels at (x, y), clipped, and marks it.
  void Write(int x, int y, int width, int height, const std::uint8_t* rgba, int pitch);

 private:
  friend class SdlRenderBackend;
  struct Gpu {
    SDL_Texture* handle = nullptr;
    SdlRenderBackend* owner = nullptr;
    int slot = -1;  // index in the owner's list of uploaded textures
    art::RectI dirty;
    bool allDirty = true;
    bool filterDirty = true;
  };

  int width_;
  int height_;
  std::string name_;
  std::uint64_t id_;
  Filter filter_ = Filter::Bilinear;
  std::vector<std::uint8_t> pixels_;
  Gpu gpu_;
};

}  // namespace engine
