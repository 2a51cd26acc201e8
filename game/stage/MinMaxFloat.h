#pragma once

namespace Vellmora {

// A float range of the balancing data; draws from it include both bounds.
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;
  MinMaxFloat() = default;
  MinMaxFloat(float min_, float max_) : min(min_), max(max_) {}
};

}  // namespace Vellmora
