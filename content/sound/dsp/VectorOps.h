#pragma once
#include <cstddef>

namespace Vellmora::content::dsp {

// The buffer loops that dominate mixing. Written four lanes at a time over
// non-aliasing pointers, which lets the compiler use vector instructions even
// at -O2 (where it will not vectorise an ordinary loop of unknown length).
class VectorOps {
 public:
  // dst[i] += src[i] * gain; dst and src must not overlap.
  static void MultiplyAdd(float* dst, const float* src, float gain, std::size_t count);
  // left[i] += src[i] * gainLeft, right[i] += src[i] * gainRight; no overlaps.
  static void MultiplyAddPair(float* left, float* right, const float* src, float gainLeft, float gainRight,
                              std::size_t count);
};

}  // namespace Vellmora::content::dsp
