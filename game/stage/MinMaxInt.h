#pragma once
#include <cstdint>

namespace Vellmora {

// An integer range of the balancing data; draws from it exclude max.
struct MinMaxInt {
  int32_t min = 0;
  int32_t max = 0;
  MinMaxInt() = default;
  MinMaxInt(int32_t min_, int32_t max_) : min(min_), max(max_) {}
};

}  // namespace Vellmora
