#pragma once
#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

// The engine-wide random source (xoshiro128**), seedable for tests. Draw rules:
// integer ranges exclude the upper bound, float ranges include both bounds.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Back to the sequence the process starts with.
  static void ResetState();
  // [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // [min, max]; the bounds may come in either order.
  static float Range(float min, float max);
  // [0, 1]
  static float value();
  static Vector2 insideUnitCircle();
  static std::uint32_t NextUInt();

 private:
  static std::uint32_t s_[4];
};

}  // namespace engine
