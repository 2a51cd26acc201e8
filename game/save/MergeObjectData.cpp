#include "game/save/MergeObjectData.h"

namespace Vellmora {

NrbfMergeItem MergeObjectData::ToNrbf() const {
  return NrbfMergeItem{level, row, column, static_cast<int32_t>(eAbility)};
}

// Values are taken as stored, unknown kinds included: the file is the player's
// data, and what cannot be shown still survives the next save.
MergeObjectData MergeObjectData::FromNrbf(const NrbfMergeItem& item_) {
  MergeObjectData data;
  data.level = item_.level;
  data.row = item_.row;
  data.column = item_.column;
  data.eAbility = static_cast<E_Ability>(item_.eAbility);
  return data;
}

}  // namespace Vellmora
