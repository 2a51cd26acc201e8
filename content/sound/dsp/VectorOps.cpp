/*
 * Accumulates gain-scaled samples from one source into one or two destination buffers. Each loop
 * works in blocks of four while a full block remains, then a scalar loop finishes, so a count of
 * zero touches nothing.
 */
#include "content/sound/dsp/VectorOps.h"

namespace Vellmora::content::dsp {

void VectorOps::MultiplyAdd(float* __restrict__ dst, const float* __restrict__ src, float gain,
                            std::size_t count) {
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    dst[i] += src[i] * gain;
    dst[i + 1] += src[i + 1] * gain;
    dst[i + 2] += src[i + 2] * gain;
    dst[i + 3] += src[i + 3] * gain;
  }
  // Picks up where the block loop stopped: with a count of 10, blocks cover 0 to 7 and this adds 8
  // and 9.
  for (; i < count; ++i) dst[i] += src[i] * gain;
}

void VectorOps::MultiplyAddPair(float* __restrict__ left, float* __restrict__ right,
                                const float* __restrict__ src, float gainLeft, float gainRight,
                                std::size_t count) {
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    left[i] += src[i] * gainLeft;
    left[i + 1] += src[i + 1] * gainLeft;
    left[i + 2] += src[i + 2] * gainLeft;
    left[i + 3] += src[i + 3] * gainLeft;
    right[i] += src[i] * gainRight;
    right[i + 1] += src[i + 1] * gainRight;
    right[i + 2] += src[i + 2] * gainRight;
    right[i + 3] += src[i + 3] * gainRight;
  }
  for (; i < count; ++i) {
    left[i] += src[i] * gainLeft;
    right[i] += src[i] * gainRight;
  }
}

}  // namespace Vellmora::content::dsp
