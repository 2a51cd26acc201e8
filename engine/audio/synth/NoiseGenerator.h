#pragma once
#include <cstdint>

namespace engine {

// Seeded noise in about -1..1: white (hiss), pink (softer, like rain) or brown
// (a low rumble).
class NoiseGenerator {
 public:
  enum class Kind : std::uint8_t { White, Pink, Brown };

  explicit NoiseGenerator(Kind kind = Kind::White, std::uint32_t seed = 1);
  float Next();

 private:
  float White();

  Kind kind_;
  std::uint32_t rng_;
  float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
  float brown_ = 0.0f;
};

}  // namespace engine
