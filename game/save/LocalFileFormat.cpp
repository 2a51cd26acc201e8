/*
 * Connects each storable type to its NRBF reader and writer, so that the typed stores can turn a
 * value into file bytes and back. Merge data passes through a plain NRBF record on the way, while
 * the save time and the timer list are already in the form the codec takes.
 */
#include "game/save/LocalFileFormat.h"

#include <utility>

#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfWriter.h"

namespace Vellmora {

NrbfResult<std::vector<uint8_t>> LocalFileFormat<MergeAbilityData>::Encode(const MergeAbilityData& data_) {
  return NrbfWriter::WriteMergeAbility(data_.ToNrbf());
}

NrbfResult<MergeAbilityData> LocalFileFormat<MergeAbilityData>::Decode(std::span<const uint8_t> bytes_) {
  // A read error is passed on with its text, which the store logs when it sets the file aside.
  auto read = NrbfReader::ReadMergeAbility(bytes_);
  if (!read) return NrbfResult<MergeAbilityData>::Failure(read.error());
  return NrbfResult<MergeAbilityData>::Success(MergeAbilityData::FromNrbf(read.value()));
}

NrbfResult<std::vector<uint8_t>> LocalFileFormat<NrbfDateTime>::Encode(const NrbfDateTime& time_) {
  return NrbfWriter::WriteDateTime(time_);
}

NrbfResult<NrbfDateTime> LocalFileFormat<NrbfDateTime>::Decode(std::span<const uint8_t> bytes_) {
  return NrbfReader::ReadDateTime(bytes_);
}

NrbfResult<std::vector<uint8_t>> LocalFileFormat<NrbfList<NrbfTimerItem>>::Encode(
    const NrbfList<NrbfTimerItem>& list_) {
  return NrbfWriter::WriteTimerList(list_);
}

NrbfResult<NrbfList<NrbfTimerItem>> LocalFileFormat<NrbfList<NrbfTimerItem>>::Decode(
    std::span<const uint8_t> bytes_) {
  return NrbfReader::ReadTimerList(bytes_);
}

}  // namespace Vellmora
