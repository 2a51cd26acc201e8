#pragma once
#include <cstdint>

namespace Vellmora {

// One merge item as it is stored (Vellmora.MergeObjectData).
// Ability values: -1 none, 0 power, 1 speed, 2 rate of fire, 3 hit points;
// other values are kept as they are.
struct NrbfMergeItem {
  std::int32_t level = -1;
  std::int32_t row = -1;     // -1 not placed, -100 in the ability slot
  std::int32_t column = -1;  // -1 not placed, -100 in the ability slot
  std::int32_t eAbility = -1;

  bool operator==(const NrbfMergeItem&) const = default;
};

}  // namespace Vellmora
