#pragma once
#include <cstdint>
#include <optional>

#include "game/save/nrbf/NrbfList.h"
#include "game/save/nrbf/NrbfMergeItem.h"

namespace Vellmora {

// The merge items of one ability kind as they are stored (Vellmora.MergeAbilityData).
struct NrbfMergeAbility {
  std::optional<NrbfList<NrbfMergeItem>> mergeObjectDataList;  // empty: the list is null
  std::int32_t eAbilityType = -1;                              // values as NrbfMergeItem::eAbility
};

}  // namespace Vellmora
