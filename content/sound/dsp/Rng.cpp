/*
 * Maps the generator's output to ranges and hashes numbers into seeds.
 */
#include "content/sound/dsp/Rng.h"

namespace Vellmora::content::dsp {

Rng::Rng(std::uint64_t seed) : state_(seed) {}

float Rng::Range(float lo, float hi) { return lo + (hi - lo) * NextFloat(); }

int Rng::RangeInt(int lo, int hiExclusive) {
  // An empty range returns before the modulo by zero and without advancing the state.
  if (hiExclusive <= lo) return lo;
  const auto span = static_cast<std::uint32_t>(hiExclusive - lo);
  return lo + static_cast<int>(NextU32() % span);
}

std::uint64_t Rng::Hash(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  // Mix maps 0 to 0, so the added constant keeps all-zero arguments from yielding seed 0.
  return Mix(Mix(Mix(a + 0x9e3779b97f4a7c15ULL) ^ b) ^ c);
}

}  // namespace Vellmora::content::dsp
