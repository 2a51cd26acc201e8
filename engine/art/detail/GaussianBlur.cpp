#include "engine/art/detail/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::art::detail {
namespace {

// One step of a box pass down columns, for a whole row: adds the row entering the window,
// writes the window's mean, drops the row leaving it. Blocks of 16 let the
// compiler turn the body into vector code even at -O2.
void BoxStep(std::uint32_t* __restrict sums, const std::uint8_t* __restrict enter,
                const std::uint8_t* __restrict leave, std::uint8_t* __restrict out, std::size_t width, float scale) {
  std::size_t x = 0;
  for (; x + 16 <= width; x += 16) {
    for (std::size_t k = 0; k < 16; ++k) {
      std::uint32_t s = sums[x + k] + enter[x + k];
      out[x + k] = static_cast<std::uint8_t>(static_cast<float>(s) * scale + 0.5f);
      sums[x + k] = s - leave[x + k];
    }
  }
  for (; x < width; ++x) {
    std::uint32_t s = sums[x] + enter[x];
    out[x] = static_cast<std::uint8_t>(static_cast<float>(s) * scale + 0.5f);
    sums[x] = s - leave[x];
  }
}

// out = sum of weights[k] * rows[k], for a whole row; weights in 1/65536.
void KernelStep(const std::uint8_t* const* rows, const std::uint32_t* weights, std::size_t taps,
                std::uint32_t* __restrict acc, std::uint8_t* __restrict out, std::size_t width) {
  std::fill_n(acc, width, 1u << 15);
  for (std::size_t k = 0; k < taps; ++k) {
    const std::uint8_t* __restrict in = rows[k];
    const std::uint32_t wk = weights[k];
    std::size_t x = 0;
    for (; x + 16 <= width; x += 16) {
      for (std::size_t j = 0; j < 16; ++j) acc[x + j] += in[x + j] * wk;
    }
    for (; x < width; ++x) acc[x] += in[x] * wk;
  }
  for (std::size_t x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, acc[x] >> 16));
}

void Transpose(const std::uint8_t* __restrict src, std::size_t w, std::size_t h, std::uint8_t* __restrict dst) {
  constexpr std::size_t kBlock = 16;
  std::size_t by = 0;
  for (; by + kBlock <= h; by += kBlock) {
    std::size_t bx = 0;
    for (; bx + kBlock <= w; bx += kBlock) {
      for (std::size_t x = 0; x < kBlock; ++x) {
        for (std::size_t y = 0; y < kBlock; ++y) dst[(bx + x) * h + by + y] = src[(by + y) * w + bx + x];
      }
    }
    for (std::size_t x = bx; x < w; ++x) {
      for (std::size_t y = by; y < by + kBlock; ++y) dst[x * h + y] = src[y * w + x];
    }
  }
  for (std::size_t y = by; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) dst[x * h + y] = src[y * w + x];
  }
}

}  // namespace

int GaussianBlur::Scale(float blurRadius) {
  float sigma = Sigma(blurRadius);
  if (!(sigma >= 8.0f)) return 1;
  return sigma < 16.0f ? 2 : 4;
}

bool GaussianBlur::UsesKernel(float blurRadius) { return Sigma(blurRadius) < 1.25f; }

int GaussianBlur::KernelRadius(float blurRadius) {
  return static_cast<int>(std::ceil(3.0f * Sigma(blurRadius)));
}

std::array<int, 3> GaussianBlur::BoxRadii(float blurRadius) {
  float sigma = Sigma(blurRadius) / static_cast<float>(Scale(blurRadius));
  sigma = std::min(sigma, 256.0f);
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

int GaussianBlur::Extent(float blurRadius) {
  if (!(Sigma(blurRadius) >= 0.25f)) return 0;
  if (UsesKernel(blurRadius)) return KernelRadius(blurRadius);
  std::array<int, 3> r = BoxRadii(blurRadius);
  int scale = Scale(blurRadius);
  // Shrinking and enlarging smear by up to one small pixel more.
  return (r[0] + r[1] + r[2]) * scale + (scale > 1 ? 2 * scale : 0);
}

void GaussianBlur::Apply(Mask& mask, float blurRadius) {
  if (mask.empty() || Extent(blurRadius) == 0) return;
  const int scale = Scale(blurRadius);
  if (scale == 1) {
    Blur(mask, blurRadius);
    return;
  }
  Shrink(mask, scale);
  Blur(small_, blurRadius);
  Enlarge(mask, scale);
}

// Columns first, then rows as the columns of the transposed mask: every pass is
// the vector-friendly kind. Passes ping-pong between buffers instead of copying.
void GaussianBlur::Blur(Mask& mask, float blurRadius) {
  const auto w = static_cast<std::size_t>(mask.area().width);
  const auto h = static_cast<std::size_t>(mask.area().height);
  spare_.resize(w * h);
  flipped_.resize(w * h);
  const bool kernel = UsesKernel(blurRadius);
  if (kernel) BuildKernel(Sigma(blurRadius), KernelRadius(blurRadius));
  const std::array<int, 3> radii = kernel ? std::array<int, 3>{} : BoxRadii(blurRadius);
  std::uint8_t* current = mask.data();
  std::uint8_t* other = spare_.data();
  auto passes = [&](std::size_t width, std::size_t height) {
    if (kernel) {
      KernelColumns(current, other, width, height);
      std::swap(current, other);
      return;
    }
    for (int r : radii) {
      if (r <= 0) continue;
      BoxColumns(current, other, width, height, r);
      std::swap(current, other);
    }
  };
  passes(w, h);
  Transpose(current, w, h, flipped_.data());
  // flipped_ and spare_ take turns now; the last transpose lands back in the mask.
  current = flipped_.data();
  other = spare_.data();
  passes(h, w);
  Transpose(current, h, w, mask.data());
}

void GaussianBlur::BuildKernel(float sigma, int radius) {
  std::array<double, 64> raw{};
  const auto taps = static_cast<std::size_t>(2 * radius + 1);
  double total = 0.0;
  for (std::size_t k = 0; k < taps; ++k) {
    // Each weight integrates the Gaussian over its pixel rather than sampling it.
    double x = static_cast<double>(k) - radius;
    double s = sigma * std::sqrt(2.0);
    raw[k] = std::erf((x + 0.5) / s) - std::erf((x - 0.5) / s);
    total += raw[k];
  }
  kernel_.assign(taps, 0);
  std::uint32_t sum = 0;
  for (std::size_t k = 0; k < taps; ++k) {
    kernel_[k] = static_cast<std::uint32_t>(raw[k] / total * 65536.0);
    sum += kernel_[k];
  }
  kernel_[taps / 2] += 65536 - sum;  // rounding leftovers go to the centre so 255 stays 255
}

// The kernel down every column of a w x h buffer, zero beyond it, from src to dst.
void GaussianBlur::KernelColumns(const std::uint8_t* src, std::uint8_t* dst, std::size_t w, std::size_t h) {
  const int radius = static_cast<int>(kernel_.size() / 2);
  zeros_.assign(w, 0);
  sums_.resize(w);
  const int rows = static_cast<int>(h);
  std::array<const std::uint8_t*, 64> taps{};
  for (int y = 0; y < rows; ++y) {
    for (int k = -radius; k <= radius; ++k) {
      int sy = y + k;
      taps[static_cast<std::size_t>(k + radius)] =
          sy >= 0 && sy < rows ? src + static_cast<std::size_t>(sy) * w : zeros_.data();
    }
    KernelStep(taps.data(), kernel_.data(), kernel_.size(), sums_.data(), dst + static_cast<std::size_t>(y) * w, w);
  }
}

// Box of the given radius down every column of a w x h buffer, zero beyond it,
// from src into dst.
void GaussianBlur::BoxColumns(const std::uint8_t* src, std::uint8_t* dst, std::size_t w, std::size_t h, int radius) {
  sums_.assign(w, 0);
  zeros_.assign(w, 0);
  const int rows = static_cast<int>(h);
  auto row = [&](int y) { return y >= 0 && y < rows ? src + static_cast<std::size_t>(y) * w : zeros_.data(); };
  for (int y = 0; y < radius; ++y) {
    const std::uint8_t* enter = row(y);
    for (std::size_t x = 0; x < w; ++x) sums_[x] += enter[x];
  }
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < rows; ++y) {
    BoxStep(sums_.data(), row(y + radius), row(y - radius), dst + static_cast<std::size_t>(y) * w, w, scale);
  }
}

// Each small pixel is the mean of a scale x scale block (zero beyond the mask).
void GaussianBlur::Shrink(const Mask& mask, int scale) {
  const RectI& a = mask.area();
  small_.Reset({0, 0, (a.width + scale - 1) / scale, (a.height + scale - 1) / scale});
  sums_.assign(static_cast<std::size_t>(small_.area().width), 0);
  const std::uint32_t cells = static_cast<std::uint32_t>(scale * scale);
  const int shift = scale == 4 ? 2 : 1;
  for (int sy = 0; sy < small_.area().height; ++sy) {
    std::fill(sums_.begin(), sums_.end(), 0u);
    for (int y = sy * scale; y < std::min(a.height, (sy + 1) * scale); ++y) {
      const std::uint8_t* row = mask.Row(a.y + y);
      for (int x = 0; x < a.width; ++x) sums_[static_cast<std::size_t>(x >> shift)] += row[x];
    }
    std::uint8_t* out = small_.Row(sy);
    for (int sx = 0; sx < small_.area().width; ++sx) {
      out[sx] = static_cast<std::uint8_t>((sums_[static_cast<std::size_t>(sx)] + cells / 2) / cells);
    }
  }
}

// Bilinear enlargement of the small mask back over the full one; small pixel i
// has its centre at full-size (i + 0.5) * scale.
void GaussianBlur::Enlarge(Mask& mask, int scale) {
  const RectI& a = mask.area();
  const int sw = small_.area().width, sh = small_.area().height;
  auto tap = [&](int x, int size) {
    float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(scale) - 0.5f;
    u = std::clamp(u, 0.0f, static_cast<float>(size - 1));
    int i0 = static_cast<int>(u);
    return Tap{i0, std::min(i0 + 1, size - 1), static_cast<std::uint32_t>((u - static_cast<float>(i0)) * 256.0f + 0.5f)};
  };
  columns_.clear();
  for (int x = 0; x < a.width; ++x) columns_.push_back(tap(x, sw));
  blend_.resize(static_cast<std::size_t>(sw));
  for (int y = 0; y < a.height; ++y) {
    Tap ty = tap(y, sh);
    const std::uint8_t* r0 = small_.Row(ty.i0);
    const std::uint8_t* r1 = small_.Row(ty.i1);
    for (int i = 0; i < sw; ++i) {
      blend_[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(r0[i] * (256 - ty.w1) + r1[i] * ty.w1);
    }
    std::uint8_t* out = mask.Row(a.y + y);
    for (int x = 0; x < a.width; ++x) {
      const Tap& t = columns_[static_cast<std::size_t>(x)];
      std::uint32_t v = blend_[static_cast<std::size_t>(t.i0)] * (256 - t.w1) + blend_[static_cast<std::size_t>(t.i1)] * t.w1;
      out[x] = static_cast<std::uint8_t>((v + (1u << 15)) >> 16);
    }
  }
}

}  // namespace engine::art::detail
