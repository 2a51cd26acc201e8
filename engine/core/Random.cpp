/*
 * Produces random numbers from one static four-word state that the whole program shares. Integers,
 * floats and points all draw through NextUInt, so the order of calls decides what each caller
 * gets, and InitState or ResetState makes a sequence repeatable.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
constexpr std::uint32_t kStartState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

// k must be 1 to 31; at 0 the right shift would be by 32, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

std::uint32_t Random::s_[4] = {kStartState[0], kStartState[1], kStartState[2], kStartState[3]};

void Random::InitState(std::uint32_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = SplitMix(x);
  std::uint64_t b = SplitMix(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  // An all-zero state would only ever produce zeros, as the step is made of xors, shifts and
  // rotations.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void Random::ResetState() {
  for (int i = 0; i < 4; ++i) s_[i] = kStartState[i];
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow int.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift keeps the draw unbiased enough for game use and branch-free.
  auto pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  // For Range(0, 6), a draw of 2^31 gives 2^31 * 6 >> 32 = 3; the largest draw gives 5.
  return static_cast<int>(min + static_cast<std::int64_t>(pick));
}

float Random::value() {
  // 24 bits over [0, 2^24 - 1] inclusive of both ends.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
  float angle = value() * 6.2831853f;
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, whose circle
  // holds a quarter of the disc.
  float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine
