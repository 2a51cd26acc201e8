#pragma once
#include <cstdint>
#include <memory>

#include "game/framework/E_Ability.h"
#include "game/save/MergeObjectData.h"
#include "game/save/VersionedList.h"
#include "game/save/nrbf/NrbfMergeAbility.h"

namespace Vellmora {

// The merge items of one ability kind, in the order they were added; saved as
// one file. The list owns its records: a pointer to a record stays valid until
// the record is removed, and removal hands the record back so that whoever
// still points at it can let go first.
class MergeAbilityData {
 public:
  using List = VersionedList<std::unique_ptr<MergeObjectData>>;

  // The 140 tiles of a board plus the ability slot.
  static constexpr int32_t CAPACITY = 141;

  List mergeObjectDataList;
  E_Ability eAbilityType = E_Ability::NONE;

  void Initialize(E_Ability eAlilityType_);

  // Refused (false) when the kind is full; the new record is not placed yet.
  bool AddMergeObject(int32_t nLevel_);
  // By identity; null when the record is not in this list.
  std::unique_ptr<MergeObjectData> Remove(const MergeObjectData* data_);
  // Last first, as the game has always done it (one change per record).
  void RemoveAll();

  int32_t Count() const { return mergeObjectDataList.Count(); }
  bool IsFull() const { return Count() > CAPACITY - 1; }
  // Counts against GameManager.inventoryAlmostFullRemain.
  bool IsAlmostFull() const;
  // Whether some record has not been put on the board yet.
  bool IsExistNew() const;

  NrbfMergeAbility ToNrbf() const;
  // A stored null list reads as an empty one.
  static MergeAbilityData FromNrbf(const NrbfMergeAbility& stored_);
};

}  // namespace Vellmora
