#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/art/detail/Mask.h"

namespace engine::art::detail {

// Gaussian blur of coverage with sigma = radius / 2 (the usual meaning of a
// shadow's blur radius). Small blurs use the true kernel; wider ones three box
// passes each way, which match a Gaussian closely at a cost independent of the
// radius; the widest run on a mask shrunk by Scale() and are enlarged back
// bilinearly, since a soft shadow has no detail to lose. Coverage beyond the mask
// counts as zero, so callers pad the mask by Extent() to let the blur spread.
class GaussianBlur {
 public:
  // 1, 2 or 4: how much the mask is shrunk before blurring.
  static int Scale(float blurRadius);
  // How far coverage spreads beyond the shape, in pixels.
  static int Extent(float blurRadius);

  void Apply(Mask& mask, float blurRadius);

 private:
  struct Tap {
    int i0, i1;
    std::uint32_t w1;  // weight of i1, 0..256
  };

  static float Sigma(float blurRadius) { return blurRadius * 0.5f; }
  static bool UsesKernel(float blurRadius);
  static int KernelRadius(float blurRadius);
  // Box radii of the three passes, in pixels of the shrunk mask.
  static std::array<int, 3> BoxRadii(float blurRadius);

  void Blur(Mask& mask, float blurRadius);
  void BoxColumns(const std::uint8_t* src, std::uint8_t* dst, std::size_t w, std::size_t h, int radius);
  void KernelColumns(const std::uint8_t* src, std::uint8_t* dst, std::size_t w, std::size_t h);
  void BuildKernel(float sigma, int radius);
  void Shrink(const Mask& mask, int scale);
  void Enlarge(Mask& mask, int scale);

  Mask small_;
  std::vector<std::uint8_t> flipped_;
  std::vector<std::uint8_t> spare_;
  std::vector<std::uint8_t> zeros_;
  std::vector<std::uint32_t> sums_;
  std::vector<std::uint16_t> blend_;
  std::vector<std::uint32_t> kernel_;  // weights in 1/65536, summing to 65536
  std::vector<Tap> columns_;
};

}  // namespace engine::art::detail
