/*
 * Colours the pixels a mask covers. SetPaint or SetPixels first selects the colour source, the
 * later call winning; Composite then clips the area and picks a Run loop built for that blend mode
 * and shader, so the choice is made once per shape and not per pixel. SetPixels keeps only the
 * pointer, so its buffer must outlive the Composite calls that use it.
 */
#include "engine/art/detail/Compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/art/ColorTools.h"
#include "engine/art/detail/Blend.h"

namespace engine::art::detail {
namespace {

// NaN lands on 0 rather than on undefined behaviour in the cast.
std::size_t TableIndex(float t) {
  // Written as comparisons because a NaN fails t > 0, whereas std::clamp would hand it through. A
  // t of 0.5 gives index 128.
  float c = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
  return static_cast<std::size_t>(c * 255.0f + 0.5f);
}

// Shaders give the paint's colour at a pixel after Row(y). Row-constant ones
// (solid colours, gradients running straight down) let whole covered runs be
// filled at once.
struct SolidShader {
  static constexpr bool kRowConstant = true;
  Pixel color;
  void Row(int) {}
  Pixel At(int) const { return color; }
};

// Serves gradients whose t does not change along a row, so one table lookup per row is enough.
struct RowLinearShader {
  static constexpr bool kRowConstant = true;
  const Pixel* table;
  float gy, g0;
  Pixel color;
  void Row(int y) { color = table[TableIndex(gy * (static_cast<float>(y) + 0.5f) + g0)]; }
  Pixel At(int) const { return color; }
};

// Row stores t at the centre of column 0, and At adds gx per column; x is therefore an image
// column, not an offset into the drawn area.
struct LinearShader {
  static constexpr bool kRowConstant = false;
  const Pixel* table;
  float gx, gy, g0;
  float rowStart = 0.0f;
  void Row(int y) { rowStart = gy * (static_cast<float>(y) + 0.5f) + g0 + gx * 0.5f; }
  Pixel At(int x) const { return table[TableIndex(rowStart + gx * static_cast<float>(x))]; }
};

// The map puts the gradient's centre at the origin with radius 1, so the distance from the origin
// is t itself. Moving one column right adds (map.a, map.b), which saves a full transform per
// pixel.
struct RadialShader {
  static constexpr bool kRowConstant = false;
  const Pixel* table;
  Affine map;
  Vector2 rowStart;
  void Row(int y) { rowStart = map.Apply({0.5f, static_cast<float>(y) + 0.5f}); }
  Pixel At(int x) const {
    float fx = static_cast<float>(x);
    float u = rowStart.x + map.a * fx, v = rowStart.y + map.b * fx;
    return table[TableIndex(std::sqrt(u * u + v * v))];
  }
};

// Indexes relative to its own area without checks, so the composited region must lie inside that
// area.
struct PixelsShader {
  static constexpr bool kRowConstant = false;
  const Pixel* pixels;
  RectI area;
  std::uint8_t alpha;
  const Pixel* row = nullptr;
  void Row(int y) { row = pixels + static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.width); }
  Pixel At(int x) const {
    Pixel p = row[x - area.x];
    p.a = alpha;
    return p;
  }
};

// Coverage is often zero over long runs (ring interiors, glow masks): step over
// eight empty pixels at a time.
int SkipEmpty(const std::uint8_t* cover, int i, int width) {
  // The bound keeps the eight-byte read inside the row, and memcpy allows it at any alignment. A
  // block with any coverage is left to the byte loop.
  while (i + 8 <= width) {
    std::uint64_t block;
    std::memcpy(&block, cover + i, sizeof block);
    if (block != 0) break;
    i += 8;
  }
  while (i < width && cover[i] == 0) ++i;
  return i;
}

// Row pointers are offset unchecked, so area must lie inside both the mask and the target.
template <BlendMode M, class Shader>
void Run(Image& target, const Mask& mask, const RectI& area, Shader shader) {
  for (int y = area.y; y < area.bottom(); ++y) {
    const std::uint8_t* cover = mask.Row(y) + (area.x - mask.area().x);
    Pixel* dst = target.Row(y) + area.x;
    shader.Row(y);
    for (int i = 0; i < area.width;) {
      const std::uint32_t c = cover[i];
      if (c == 0) {
        i = SkipEmpty(cover, i + 1, area.width);
        continue;
      }
      Pixel s = shader.At(area.x + i);
      // Two bytes AND to 255 only when both are 255, so full coverage with an opaque colour can be
      // stored without blending.
      if (M == BlendMode::Over && (c & s.a) == 255) {
        if constexpr (Shader::kRowConstant) {
          int end = i + 1;
          while (end < area.width && cover[end] == 255) ++end;
          std::fill(dst + i, dst + end, s);
          i = end;
          continue;
        }
        dst[i] = s;
      } else {
        // Coverage scales the paint's alpha: 128 with 128 gives 64.
        Blend::Apply<M>(dst[i], s, Blend::Mul255(c, s.a));
      }
      ++i;
    }
  }
}

}  // namespace

void Compositor::SetPaint(const Paint& paint, const Affine& toDevice, float opacity) {
  fromPixels_ = false;
  kind_ = paint.kind();
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  if (kind_ == Paint::Kind::Solid) {
    Color c = paint.color();
    solid_ = ToPixel(c.WithAlpha(c.a * opacity));
    return;
  }
  BuildTable(paint, opacity);
  // Shading walks device pixels, so the gradient is carried there through the inverse transform.
  Affine inverse = toDevice.Inverse();
  if (kind_ == Paint::Kind::Linear) {
    Vector2 dir = paint.to() - paint.from();
    float len2 = Vector2::Dot(dir, dir);
    // Dividing by the squared length makes t run from 0 at from() to 1 at to(). Coinciding points
    // give a zero g, hence t = 0 and the first table entry everywhere.
    Vector2 g = len2 > 1e-12f ? dir / len2 : Vector2{};
    gx_ = g.x * inverse.a + g.y * inverse.b;
    gy_ = g.x * inverse.c + g.y * inverse.d;
    g0_ = g.x * (inverse.tx - paint.from().x) + g.y * (inverse.ty - paint.from().y);
  } else {
    float s = 1.0f / paint.radius();
    // Read from the right: device to paint space, centre to the origin, radius to 1.
    radialMap_ = Affine::Scaling({s, s}) * Affine::Translation(-paint.from()) * inverse;
  }
}

void Compositor::SetPixels(const Pixel* pixels, const RectI& area, std::uint8_t alpha) {
  fromPixels_ = true;
  pixels_ = pixels;
  pixelArea_ = area;
  // Only the alpha matters here; CompositeWith passes it to PixelsShader.
  solid_ = {0, 0, 0, alpha};
}

void Compositor::BuildTable(const Paint& paint, float opacity) {
  // Opacity is baked into the entries, so shaders need not apply it.
  for (std::size_t i = 0; i < table_.size(); ++i) {
    Color c = paint.Evaluate(static_cast<float>(i) / 255.0f);
    table_[i] = ToPixel(c.WithAlpha(c.a * opacity));
  }
}

void Compositor::Composite(Image& target, const Mask& mask, const RectI& clip, BlendMode blend) const {
  if (!fromPixels_ && kind_ == Paint::Kind::Solid && solid_.a == 0) return;  // nothing to lay down
  // This intersection is what keeps Run's mask and target accesses in range.
  RectI area = mask.area().Intersect(clip).Intersect(target.bounds());
  if (area.empty()) return;
  switch (blend) {
    case BlendMode::Over: CompositeWith<BlendMode::Over>(target, mask, area); break;
    case BlendMode::Add: CompositeWith<BlendMode::Add>(target, mask, area); break;
    case BlendMode::Erase: CompositeWith<BlendMode::Erase>(target, mask, area); break;
  }
}

template <BlendMode M>
void Compositor::CompositeWith(Image& target, const Mask& mask, const RectI& area) const {
  if (fromPixels_) {
    Run<M>(target, mask, area, PixelsShader{pixels_, pixelArea_, solid_.a});
    return;
  }
  switch (kind_) {
    case Paint::Kind::Solid: Run<M>(target, mask, area, SolidShader{solid_}); break;
    case Paint::Kind::Linear:
      // An exact test suffices: a tiny nonzero gx merely takes the general per-pixel shader.
      if (gx_ == 0.0f) {
        Run<M>(target, mask, area, RowLinearShader{table_.data(), gy_, g0_, {}});
      } else {
        Run<M>(target, mask, area, LinearShader{table_.data(), gx_, gy_, g0_});
      }
      break;
    case Paint::Kind::Radial: Run<M>(target, mask, area, RadialShader{table_.data(), radialMap_, {}}); break;
  }
}

}  // namespace engine::art::detail
