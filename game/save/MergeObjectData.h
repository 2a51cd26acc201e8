#pragma once
#include <cstdint>

#include "game/framework/E_Ability.h"
#include "game/save/nrbf/NrbfMergeItem.h"

namespace Vellmora {

// One merge item of the inventory: its level, where it lies on its kind's
// board (or in the ability slot) and its kind. The board's merge objects keep
// pointers to these records and update them in place.
class MergeObjectData {
 public:
  static constexpr int32_t NOT_LOCATED = -1;  // row and column of an item not yet put on the board
  static constexpr int32_t SLOT = -100;       // row and column of the item in the ability slot

  int32_t level = -1;
  int32_t row = NOT_LOCATED;
  int32_t column = NOT_LOCATED;
  E_Ability eAbility = E_Ability::NONE;

  bool IsSlot() const { return row == SLOT && column == SLOT; }
  // An item in the slot counts as placed too.
  bool IsLocated() const { return row != NOT_LOCATED && column != NOT_LOCATED; }

  NrbfMergeItem ToNrbf() const;
  static MergeObjectData FromNrbf(const NrbfMergeItem& item_);
};

}  // namespace Vellmora
