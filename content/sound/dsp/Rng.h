#pragma once
#include <cstdint>

namespace Vellmora::content::dsp {

// Small seeded generator (SplitMix64). Every random choice in the sound set goes
// through one of these so that two generations produce identical samples.
class Rng {
 public:
  explicit Rng(std::uint64_t seed);

  std::uint32_t NextU32() {
    state_ += 0x9e3779b97f4a7c15ULL;
    return static_cast<std::uint32_t>(Mix(state_) >> 32);
  }
  // Uniform in [0, 1).
  float NextFloat() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1).
  float NextBipolar() { return NextFloat() * 2.0f - 1.0f; }
  // Uniform in [lo, hi).
  float Range(float lo, float hi);
  // Uniform integer in [lo, hiExclusive).
  int RangeInt(int lo, int hiExclusive);

  // Mixes several numbers into one seed, so related voices get unrelated streams.
  static std::uint64_t Hash(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0);

 private:
  static std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  std::uint64_t state_;
};

}  // namespace Vellmora::content::dsp
