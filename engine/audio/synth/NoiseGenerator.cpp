/*
 * Advances a 32-bit xorshift state once per Next call and shapes that single white value according
 * to the kind. The filter memories therefore move in step with the samples, and equal seeds give
 * equal sequences.
 */
#include "engine/audio/synth/NoiseGenerator.h"

#include <algorithm>

namespace engine {

// Xorshift turns zero into zero forever, so a zero seed is swapped for a nonzero constant.
NoiseGenerator::NoiseGenerator(Kind kind, std::uint32_t seed)
    : kind_(kind), rng_(seed == 0 ? 0x9E3779B9u : seed) {}

float NoiseGenerator::White() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The upper 24 bits fit a float exactly: 0 maps to -1 and 16777215 maps to 16777215 / 8388607.5
  // - 1 = 1.
  return static_cast<float>(rng_ >> 8) / 8388607.5f - 1.0f;
}

float NoiseGenerator::Next() {
  const float w = White();
  switch (kind_) {
    case Kind::White:
      return w;
    case Kind::Pink: {
      // Paul Kellet's filter: a sum of one-pole filters approximating -3 dB/octave.
      b0_ = 0.99886f * b0_ + w * 0.0555179f;
      b1_ = 0.99332f * b1_ + w * 0.0750759f;
      b2_ = 0.96900f * b2_ + w * 0.1538520f;
      b3_ = 0.86650f * b3_ + w * 0.3104856f;
      b4_ = 0.55000f * b4_ + w * 0.5329522f;
      b5_ = -0.7616f * b5_ - w * 0.0168980f;
      const float pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
      // Stored after the sum, so this term adds the previous sample's white value.
      b6_ = w * 0.115926f;
      return pink * 0.11f;
    }
    case Kind::Brown:
      brown_ = std::clamp((brown_ + 0.02f * w) / 1.02f, -1.0f, 1.0f);
      return brown_ * 3.5f;
  }
  return w;
}

}  // namespace engine
