#pragma once
#include <cstdint>
#include <string_view>

namespace Vellmora::content {

// A small seeded generator for scattering details in drawings. Each picture
// seeds its own from its name, so pictures never depend on drawing order and
// never touch the game's random source.
class ArtRandom {
 public:
  explicit ArtRandom(std::uint64_t seed) : state_(seed) {}
  explicit ArtRandom(std::string_view name) : state_(Hash(name)) {}

  static std::uint64_t Hash(std::string_view text);

  std::uint64_t Next();
  // [0, 1)
  float Value();
  // [min, max)
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // [0, count)
  int Below(int count);

 private:
  std::uint64_t state_;
};

}  // namespace Vellmora::content
