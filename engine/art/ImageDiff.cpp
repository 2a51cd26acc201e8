/*
 * Measures how far two images differ in one pass over their raw pixels, keeping the largest, mean
 * and thresholded differences.
 */
#include "engine/art/ImageDiff.h"

#include <algorithm>
#include <cstdlib>

namespace engine::art {

ImageDiff ImageDiff::Compare(const Image& a, const Image& b, int threshold) {
  ImageDiff diff;
  if (a.width() != b.width() || a.height() != b.height()) {
    diff.maxChannel = 255;
    diff.meanChannel = 255.0;
    return diff;
  }
  diff.sameSize = true;
  long long total = 0;
  const std::size_t count = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height());
  for (std::size_t i = 0; i < count; ++i) {
    const Pixel& p = a.data()[i];
    const Pixel& q = b.data()[i];
    // d is the pixel's worst channel while total sums all four: differences 10, 0, 0, 2 give d =
    // 10 and add 12, a mean of 3 for a one-pixel image.
    int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
    total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    diff.maxChannel = std::max(diff.maxChannel, d);
    if (d > threshold) ++diff.differingPixels;
  }
  diff.meanChannel = count == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(count * 4);
  return diff;
}

}  // namespace engine::art
