#include "engine/art/detail/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::art::detail {
namespace {

// sum / (2r + 1) by a 24-bit reciprocal, exact enough that full coverage stays 255.
struct Divider {
  explicit Divider(int radius)
      : inv(((std::uint64_t{1} << 24) + static_cast<std::uint64_t>(radius)) /
            static_cast<std::uint64_t>(2 * radius + 1)) {}
  std::uint8_t operator()(std::uint32_t sum) const {
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (sum * inv + (1u << 23)) >> 24));
  }
  std::uint64_t inv;
};

}  // namespace

std::array<int, 3> BoxBlur::Radii(float blurRadius) {
  float sigma = blurRadius * 0.5f;
  if (!(sigma >= 0.5f)) return {0, 0, 0};
  sigma = std::min(sigma, 512.0f);
  constexpr int n = 3;
  // Box widths whose three-fold convolution has the Gaussian's variance.
  float ideal = std::sqrt(12.0f * sigma * sigma / n + 1.0f);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  int upper = lower + 2;
  float m = (12.0f * sigma * sigma - n * lower * lower - 4.0f * n * lower - 3.0f * n) / (-4.0f * lower - 4.0f);
  int small = static_cast<int>(std::lround(m));
  std::array<int, 3> radii{};
  for (int i = 0; i < n; ++i) radii[static_cast<std::size_t>(i)] = ((i < small ? lower : upper) - 1) / 2;
  return radii;
}

int BoxBlur::Extent(float blurRadius) {
  std::array<int, 3> r = Radii(blurRadius);
  return r[0] + r[1] + r[2];
}

void BoxBlur::Apply(Mask& mask, float blurRadius) {
  if (mask.empty()) return;
  for (int r : Radii(blurRadius)) {
    if (r == 0) continue;
    Horizontal(mask, r);
    Vertical(mask, r);
  }
}

void BoxBlur::Horizontal(Mask& mask, int radius) {
  const RectI& a = mask.area();
  const int w = a.width;
  line_.resize(static_cast<std::size_t>(w));
  Divider div(radius);
  for (int y = a.y; y < a.bottom(); ++y) {
    std::uint8_t* row = mask.Row(y);
    std::memcpy(line_.data(), row, static_cast<std::size_t>(w));
    std::uint32_t sum = 0;
    for (int i = 0; i <= std::min(radius, w - 1); ++i) sum += line_[static_cast<std::size_t>(i)];
    for (int i = 0; i < w; ++i) {
      row[i] = div(sum);
      if (i + radius + 1 < w) sum += line_[static_cast<std::size_t>(i + radius + 1)];
      if (i - radius >= 0) sum -= line_[static_cast<std::size_t>(i - radius)];
    }
  }
}

void BoxBlur::Vertical(Mask& mask, int radius) {
  const RectI& a = mask.area();
  const auto w = static_cast<std::size_t>(a.width);
  const int h = a.height;
  sums_.assign(w, 0);
  out_.resize(w * static_cast<std::size_t>(h));
  const std::uint8_t* in = mask.data();
  auto row = [&](int y) { return in + static_cast<std::size_t>(y) * w; };
  for (int y = 0; y <= std::min(radius, h - 1); ++y) {
    for (std::size_t x = 0; x < w; ++x) sums_[x] += row(y)[x];
  }
  Divider div(radius);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* out = out_.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) out[x] = div(sums_[x]);
    if (y + radius + 1 < h) {
      const std::uint8_t* add = row(y + radius + 1);
      for (std::size_t x = 0; x < w; ++x) sums_[x] += add[x];
    }
    if (y - radius >= 0) {
      const std::uint8_t* sub = row(y - radius);
      for (std::size_t x = 0; x < w; ++x) sums_[x] -= sub[x];
    }
  }
  std::memcpy(mask.data(), out_.data(), w * static_cast<std::size_t>(h));
}

}  // namespace engine::art::detail
