/*
 * Stores straight-alpha pixels and provides blitting, resampling and PNG input and output for
 * them. A blit is clipped once by ClipBlit and then sent to a BlitRows variant fixed for its blend
 * mode and tinting, so the pixel loop needs no bounds or mode tests. Scaled halves an axis until
 * the target is less than a factor of two away, then finishes with a bilinear pass. Averaging uses
 * premultiplied values, so the hidden colour of transparent pixels does not bleed into the result.
 */
#include "engine/art/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/art/ColorTools.h"
#include "engine/art/detail/Blend.h"

namespace engine::art {
namespace {

using detail::Blend;

// Colour already multiplied by coverage, with alpha still on the 0..255 scale.
struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};

// Pixel (200, 0, 0, 128) becomes r of about 100.4 with a of 128, and FromPremul brings it back to
// 200.
Premul ToPremul(Pixel p) {
  float a = p.a / 255.0f;
  return {p.r * a, p.g * a, p.b * a, static_cast<float>(p.a)};
}

Pixel FromPremul(Premul q) {
  // Alpha that would round to 0 gives a fully zero pixel, which also keeps the division below away
  // from zero.
  if (q.a < 0.5f) return {};
  float inv = 255.0f / q.a;
  auto channel = [&](float c) { return static_cast<std::uint8_t>(std::clamp(c * inv + 0.5f, 0.0f, 255.0f)); };
  return {channel(q.r), channel(q.g), channel(q.b), static_cast<std::uint8_t>(std::min(255.0f, q.a + 0.5f))};
}

// Clips a blit of srcRect to (x, y) against both images; returns the source
// rectangle left and moves x, y with it.
RectI ClipBlit(const Image& dst, const Image& src, RectI srcRect, int& x, int& y) {
  RectI s = srcRect.Intersect(src.bounds());
  // Cutting the source's left or top edge moves the target by the same amount: a srcRect starting
  // at -3 and drawn at x 10 starts at 0 and lands at 13.
  x += s.x - srcRect.x;
  y += s.y - srcRect.y;
  RectI d = RectI{x, y, s.width, s.height}.Intersect(dst.bounds());
  if (d.empty()) return {};
  // The target's clipping is carried back to the source: 10 pixels drawn at x -4 leave 6, read
  // from 4 further right and written at 0.
  RectI clipped{s.x + (d.x - x), s.y + (d.y - y), d.width, d.height};
  x = d.x;
  y = d.y;
  return clipped;
}

// The rectangle and position must come from ClipBlit, as nothing here checks bounds.
template <BlendMode M, bool Tinted>
void BlitRows(Image& dst, const Image& src, RectI s, int x, int y, Pixel tint) {
  for (int row = 0; row < s.height; ++row) {
    const Pixel* sp = src.Row(s.y + row) + s.x;
    Pixel* dp = dst.Row(y + row) + x;
    for (int i = 0; i < s.width; ++i) {
      Pixel p = sp[i];
      std::uint32_t a = p.a;
      if constexpr (Tinted) {
        p = {static_cast<std::uint8_t>(Blend::Mul255(p.r, tint.r)),
             static_cast<std::uint8_t>(Blend::Mul255(p.g, tint.g)),
             static_cast<std::uint8_t>(Blend::Mul255(p.b, tint.b)), p.a};
        // The tinted coverage travels separately in a, while p.a keeps the source's own alpha.
        a = Blend::Mul255(a, tint.a);
      }
      Blend::Apply<M>(dp[i], p, a);
    }
  }
}

template <BlendMode M>
void BlitWithMode(Image& dst, const Image& src, RectI s, int x, int y, Pixel tint) {
  // Opaque white would multiply by one, so the untinted loop is used.
  if (tint == Pixel{255, 255, 255, 255}) {
    BlitRows<M, false>(dst, src, s, x, y, tint);
  } else {
    BlitRows<M, true>(dst, src, s, x, y, tint);
  }
}

// Source positions and weights of one resampled axis, clamped to the edge.
struct Tap {
  int i0 = 0;
  int i1 = 0;
  float w1 = 0.0f;
};

// Maps pixel centres onto pixel centres; both sizes must be positive. Going from 2 to 4, step is
// 0.5: pixel 1 falls at 0.25, a quarter of the way from source 0 to 1, and pixel 3 falls at 1.25,
// clamped to 1.
std::vector<Tap> BilinearTaps(int srcSize, int dstSize) {
  std::vector<Tap> taps(static_cast<std::size_t>(dstSize));
  float step = static_cast<float>(srcSize) / static_cast<float>(dstSize);
  for (int i = 0; i < dstSize; ++i) {
    float s = std::clamp((static_cast<float>(i) + 0.5f) * step - 0.5f, 0.0f, static_cast<float>(srcSize - 1));
    int i0 = static_cast<int>(s);
    taps[static_cast<std::size_t>(i)] = {i0, std::min(i0 + 1, srcSize - 1), s - static_cast<float>(i0)};
  }
  return taps;
}

Premul Mix(Premul a, Premul b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Removes a half-written temporary file, and nothing else that may sit there.
void DiscardTemp(const std::string& temp) {
  // The error_code overloads do not throw, and a failed removal is ignored so the caller can
  // report the original error.
  std::error_code ec;
  if (std::filesystem::is_regular_file(temp, ec)) std::filesystem::remove(temp, ec);
}

Status SaveSurface(SDL_Surface* surface, const std::string& path) {
  // Writing beside the target and renaming afterwards means a failed write leaves an existing file
  // at path untouched. The same directory keeps the rename within one file system.
  std::string temp = path + ".tmp";
  if (IMG_SavePNG(surface, temp.c_str()) != 0) {
    std::string why = IMG_GetError();
    DiscardTemp(temp);
    return Error{"cannot write PNG '" + path + "': " + why};
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    DiscardTemp(temp);
    return Error{"cannot replace '" + path + "' with the new PNG: " + ec.message()};
  }
  return Status::Ok();
}

// Expects RGBA32. Copying by rows skips any padding SDL keeps at the end of each.
Image FromSurface(SDL_Surface* rgba) {
  Image image(rgba->w, rgba->h);
  const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.Row(y), bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(image.pitch()));
  }
  return image;
}

}  // namespace

// Negative sizes become 0. pixels_ is sized from the clamped members, so the class must declare it
// after them.
Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Image::Image(int width, int height, Color fill) : Image(width, height) { Fill(fill); }

void Image::Fill(Color color) { Fill(ToPixel(color)); }

void Image::Fill(Pixel pixel) { std::fill(pixels_.begin(), pixels_.end(), pixel); }

void Image::Blit(const Image& src, int x, int y, const BlitOptions& options) {
  Blit(src, src.bounds(), x, y, options);
}

void Image::Blit(const Image& src, RectI srcRect, int x, int y, const BlitOptions& options) {
  RectI s = ClipBlit(*this, src, srcRect, x, y);
  if (s.empty()) return;
  Color t = options.tint;
  // Opacity folds into the tint's alpha, leaving one factor per pixel: tint alpha 0.8 at opacity
  // 0.5 gives 0.4.
  Pixel tint = ToPixel(t.WithAlpha(t.a * std::clamp(options.opacity, 0.0f, 1.0f)));
  switch (options.blend) {
    case BlendMode::Over: BlitWithMode<BlendMode::Over>(*this, src, s, x, y, tint); break;
    case BlendMode::Add: BlitWithMode<BlendMode::Add>(*this, src, s, x, y, tint); break;
    case BlendMode::Erase: BlitWithMode<BlendMode::Erase>(*this, src, s, x, y, tint); break;
  }
}

// Replaces target pixels, alpha included, without blending. As memcpy is used, the source and
// target areas must not overlap within one image.
void Image::Copy(const Image& src, RectI srcRect, int x, int y) {
  RectI s = ClipBlit(*this, src, srcRect, x, y);
  for (int row = 0; row < s.height; ++row) {
    std::memcpy(Row(y + row) + x, src.Row(s.y + row) + s.x, static_cast<std::size_t>(s.width) * sizeof(Pixel));
  }
}

// Parts of rect outside the image are dropped, not padded, so the result can be smaller than
// asked.
Image Image::Crop(RectI rect) const {
  RectI r = rect.Intersect(bounds());
  Image out(r.width, r.height);
  out.Copy(*this, r, 0, 0);
  return out;
}

Image Image::Halved(bool alongX, bool alongY) const {
  const int sx = alongX ? 2 : 1, sy = alongY ? 2 : 1;
  // Odd sizes round up: a width of 5 gives 3, and the last column averages source column 4 with
  // itself. An axis that is not halved pairs each pixel with itself in the same way.
  Image out((width_ + sx - 1) / sx, (height_ + sy - 1) / sy);
  for (int y = 0; y < out.height_; ++y) {
    int y0 = sy * y, y1 = std::min(y0 + sy - 1, height_ - 1);
    for (int x = 0; x < out.width_; ++x) {
      int x0 = sx * x, x1 = std::min(x0 + sx - 1, width_ - 1);
      Premul s = Mix(Mix(ToPremul(At(x0, y0)), ToPremul(At(x1, y0)), 0.5f),
                     Mix(ToPremul(At(x0, y1)), ToPremul(At(x1, y1)), 0.5f), 0.5f);
      out.At(x, y) = FromPremul(s);
    }
  }
  return out;
}

Image Image::Scaled(int width, int height) const {
  // Returning early also keeps zero sizes out of the division in BilinearTaps.
  if (width <= 0 || height <= 0 || empty()) return Image(width, height);
  // A bilinear tap reads only two pixels per axis, so a larger reduction would skip some. Going
  // from 100 to 20 wide halves to 50 and 25, then resamples to 20.
  const bool halveX = width_ >= 2 * width, halveY = height_ >= 2 * height;
  if (halveX || halveY) return Halved(halveX, halveY).Scaled(width, height);
  std::vector<Tap> xs = BilinearTaps(width_, width);
  std::vector<Tap> ys = BilinearTaps(height_, height);
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    const Tap& ty = ys[static_cast<std::size_t>(y)];
    const Pixel* r0 = Row(ty.i0);
    const Pixel* r1 = Row(ty.i1);
    Pixel* dst = out.Row(y);
    for (int x = 0; x < width; ++x) {
      const Tap& tx = xs[static_cast<std::size_t>(x)];
      Premul top = Mix(ToPremul(r0[tx.i0]), ToPremul(r0[tx.i1]), tx.w1);
      Premul bottom = Mix(ToPremul(r1[tx.i0]), ToPremul(r1[tx.i1]), tx.w1);
      dst[x] = FromPremul(Mix(top, bottom, ty.w1));
    }
  }
  return out;
}

void Image::FlipHorizontal() {
  for (int y = 0; y < height_; ++y) std::reverse(Row(y), Row(y) + width_);
}

void Image::FlipVertical() {
  // Stops at the middle, since going on would swap the rows back. An odd middle row stays put.
  for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(Row(y), Row(y) + width_, Row(height_ - 1 - y));
}

RectI Image::OpaqueBounds() const {
  // The limits start inverted, so r is still -1 if no pixel has any alpha. Even an alpha of 1
  // counts.
  int l = width_, t = height_, r = -1, b = -1;
  for (int y = 0; y < height_; ++y) {
    const Pixel* row = Row(y);
    for (int x = 0; x < width_; ++x) {
      if (row[x].a == 0) continue;
      l = std::min(l, x), r = std::max(r, x);
      t = std::min(t, y), b = std::max(b, y);
    }
  }
  return r < 0 ? RectI{} : RectI{l, t, r - l + 1, b - t + 1};
}

Status Image::SavePng(const std::string& path) const {
  if (empty()) return Error{"cannot save an empty image to '" + path + "'"};
  // The surface borrows this image's pixels, so freeing it leaves them alone. The const_cast is
  // only there because SDL takes a mutable pointer; saving just reads.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(data()), width_, height_, 32,
                                                            pitch(), SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return Error{std::string("cannot wrap image for saving: ") + SDL_GetError()};
  Status status = SaveSurface(surface, path);
  SDL_FreeSurface(surface);
  return status;
}

Result<Image> Image::LoadPng(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return Error{"cannot open '" + path + "': " + SDL_GetError()};
  // IMG_isPNG puts the stream position back, so the loader below starts at the beginning.
  if (!IMG_isPNG(rw)) {
    SDL_RWclose(rw);
    return Error{"'" + path + "' is not a PNG file"};
  }
  SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (loaded == nullptr) return Error{"cannot decode PNG '" + path + "': " + IMG_GetError()};
  // PNGs may decode to palette, grey or 24-bit surfaces; FromSurface needs four bytes per pixel in
  // RGBA order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return Error{"cannot convert PNG '" + path + "': " + SDL_GetError()};
  Image image = FromSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine::art
