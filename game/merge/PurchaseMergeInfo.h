#pragma once
#include <cstdint>

#include "game/framework/E_Ability.h"

namespace Vellmora {

// One group of equal bought merge items: kind, level and how many.
class PurchaseMergeInfo {
 public:
  PurchaseMergeInfo() = default;
  PurchaseMergeInfo(E_Ability eAbility_, int32_t nLevel_, int32_t nQuantity_)
      : eAbility(eAbility_), level(nLevel_), quantity(nQuantity_) {}

  E_Ability eAbility = E_Ability::NONE;
  int32_t level = 0;
  int32_t quantity = 0;

  bool operator==(const PurchaseMergeInfo&) const = default;
};

}  // namespace Vellmora
