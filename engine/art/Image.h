#pragma once
#include <string>
#include <vector>

#include "engine/art/BlendMode.h"
#include "engine/art/Pixel.h"
#include "engine/art/RectI.h"
#include "engine/art/Result.h"
#include "engine/art/Status.h"
#include "engine/core/Color.h"

namespace engine::art {

// How Image::Blit lays a source image onto a destination.
struct BlitOptions {
  Color tint = Color::white();  // multiplies source colour and alpha
  float opacity = 1.0f;
  BlendMode blend = BlendMode::Over;
};

// A picture in RGBA8 with straight alpha, rows top to bottom, no row padding:
// data() can be handed to SDL as SDL_PIXELFORMAT_RGBA32 with pitch() bytes per row.
// Origin top-left, y grows downward.
class Image {
 public:
  Image() = default;
  // Transparent black; negative sizes count as zero.
  Image(int width, int height);
  Image(int width, int height, Color fill);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  RectI bounds() const { return {0, 0, width_, height_}; }
  int pitch() const { return width_ * static_cast<int>(sizeof(Pixel)); }

  Pixel* data() { return pixels_.data(); }
  const Pixel* data() const { return pixels_.data(); }
  Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

  // Unchecked access; x, y must be inside.
  Pixel& At(int x, int y) { return Row(y)[x]; }
  const Pixel& At(int x, int y) const { return Row(y)[x]; }
  // Checked access: transparent outside, writes outside are ignored.
  Pixel Get(int x, int y) const { return Contains(x, y) ? At(x, y) : Pixel{}; }
  void Set(int x, int y, Pixel p) {
    if (Contains(x, y)) At(x, y) = p;
  }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  void Fill(Color color);
  void Fill(Pixel pixel);
  void Clear() { Fill(Pixel{}); }

  // Composites src at (x, y); parts outside this image are clipped.
  void Blit(const Image& src, int x, int y, const BlitOptions& options = {});
  void Blit(const Image& src, RectI srcRect, int x, int y, const BlitOptions& options = {});
  // Replaces pixels with src's (no blending), clipped.
  void Copy(const Image& src, RectI srcRect, int x, int y);

  // The part inside rect (clipped to this image).
  Image Crop(RectI rect) const;
  // Bilinear resampling in premultiplied alpha. An axis shrunk to half or less is
  // first halved with box filtering, so small icons made from big drawings stay
  // smooth instead of shimmering.
  Image Scaled(int width, int height) const;
  void FlipHorizontal();
  void FlipVertical();
  // Smallest rectangle holding every pixel with alpha above zero (empty if none).
  RectI OpaqueBounds() const;

  // Writes through a temporary file and renames it, so a failed save leaves any
  // previous file intact.
  Status SavePng(const std::string& path) const;
  static Result<Image> LoadPng(const std::string& path);

  bool operator==(const Image&) const = default;

 private:
  // Box-filters to half size along the chosen axes.
  Image Halved(bool alongX, bool alongY) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace engine::art
