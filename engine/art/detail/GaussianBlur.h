#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/art/detail/Mask.h"

namespace engine::art::detail {

// Three box passes each way approximating a Gaussian with sigma = radius / 2 (the
// usual meaning of a shadow's blur radius). Coverage beyond the mask counts as
// zero, so callers pad the mask by Extent() to let the blur spread freely.
class BoxBlur {
 public:
  static std::array<int, 3> Radii(float blurRadius);
  // How far coverage spreads beyond the shape, in pixels.
  static int Extent(float blurRadius);

  void Apply(Mask& mask, float blurRadius);

 private:
  void Horizontal(Mask& mask, int radius);
  void Vertical(Mask& mask, int radius);

  std::vector<std::uint8_t> line_;
  std::vector<std::uint32_t> sums_;
  std::vector<std::uint8_t> out_;
};

}  // namespace engine::art::detail
