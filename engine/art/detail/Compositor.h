#pragma once
#include <array>
#include <vector>

#include "engine/art/Affine.h"
#include "engine/art/BlendMode.h"
#include "engine/art/Image.h"
#include "engine/art/Paint.h"
#include "engine/art/detail/Mask.h"

namespace engine::art::detail {

// Lays coverage onto an image with a paint: each covered pixel takes the paint's
// colour there with alpha = coverage x paint alpha. Gradients are turned into a
// 256-entry table and a device-space formula for the table index once per shape.
class Compositor {
 public:
  // toDevice is the transform the paint's points are drawn with.
  void SetPaint(const Paint& paint, const Affine& toDevice, float opacity);
  // Per-pixel colours over `area` (row-major, area.width per row); their alpha is
  // ignored and `alpha` used instead, the mask carrying the shape.
  void SetPixels(const Pixel* pixels, const RectI& area, std::uint8_t alpha);

  void Composite(Image& target, const Mask& mask, const RectI& clip, BlendMode blend) const;

 private:
  template <BlendMode M>
  void CompositeWith(Image& target, const Mask& mask, const RectI& area) const;
  void BuildTable(const Paint& paint, float opacity);

  Paint::Kind kind_ = Paint::Kind::Solid;
  bool fromPixels_ = false;
  Pixel solid_;
  std::array<Pixel, 256> table_{};
  // Linear: t = gx * x + gy * y + g0 at a pixel centre. Radial: t = |map(p)|.
  float gx_ = 0, gy_ = 0, g0_ = 0;
  Affine radialMap_;
  const Pixel* pixels_ = nullptr;
  RectI pixelArea_;
};

}  // namespace engine::art::detail
