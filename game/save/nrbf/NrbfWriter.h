#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/save/nrbf/NrbfClassMetadata.h"
#include "game/save/nrbf/NrbfDateTime.h"
#include "game/save/nrbf/NrbfList.h"
#include "game/save/nrbf/NrbfMergeAbility.h"
#include "game/save/nrbf/NrbfRecordWriter.h"
#include "game/save/nrbf/NrbfResult.h"
#include "game/save/nrbf/NrbfTimerItem.h"

namespace Vellmora {

// Graph level of the writer: turns our save records into the exact stream a
// standard BinaryFormatter writes for the same objects, so that files stay
// byte-compatible with the platform's own serialiser in both directions.
//
// Ids follow the formatter's single counter for objects and libraries:
// referenced objects take an id when the reference is written and are written
// afterwards in that order; inline ability values take the counter negated.
// The library record goes right before the first record that names it, and
// each class is described in full once, later objects reuse it by id.
class NrbfWriter {
 public:
  // Fails only on records that cannot be stored (capacity below the item
  // count, ticks out of range); the message names the problem.
  static NrbfResult<std::vector<std::uint8_t>> WriteMergeAbility(const NrbfMergeAbility& data);
  static NrbfResult<std::vector<std::uint8_t>> WriteTimerList(const NrbfList<NrbfTimerItem>& list);
  static NrbfResult<std::vector<std::uint8_t>> WriteDateTime(const NrbfDateTime& time);

 private:
  NrbfWriter() = default;

  std::int32_t TakeId() { return nextId_++; }
  // Library id, writing its record first if this is the first use.
  std::int32_t Library();
  void Ability(std::int32_t value);
  void MergeItem(std::int32_t id, const NrbfMergeItem& item);
  void TimerItem(std::int32_t id, const NrbfTimerItem& item);
  template <class T, class WriteItem>
  void List(std::int32_t id, const NrbfClassMetadata& metadata, std::string_view elementClass,
            const NrbfList<T>& list, WriteItem writeItem);

  NrbfRecordWriter records_;
  std::int32_t nextId_ = 1;
  // 0 while not yet written; ids are never 0.
  std::int32_t libraryId_ = 0;
  std::int32_t abilityMetadataId_ = 0;
  std::int32_t itemMetadataId_ = 0;
};

}  // namespace Vellmora
