/*
 * Keeps the objects of a stream in one vector and finds them by id through a separate slot index.
 * Ids with a magnitude below denseLimit_ are indexed in two vectors, one per sign; the others go
 * to a map. Reserve sets that limit, so it has to run before the first AddObject: raising the
 * limit later would make FindSlot search the vectors for ids that were put in the map.
 */
#include "game/save/nrbf/NrbfParsedStream.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Vellmora {

void NrbfParsedStream::Reserve(std::size_t streamBytes) {
  // The smallest object record (ClassWithId with one Int32) takes 13 bytes;
  // the cap keeps a huge input from reserving much before it proves valid.
  constexpr std::size_t kSmallestObject = 13;
  constexpr std::size_t kMaxReserved = 4096;
  // A stream of 130 bytes gives 130 / 13 + 1 = 11 objects and room for 22 values.
  const std::size_t objects = std::min(streamBytes / kSmallestObject + 1, kMaxReserved);
  objects_.reserve(objects);
  values_.reserve(objects * 2);
  // No stream has more ids than bytes, so larger ids are rare enough for the map.
  denseLimit_ = std::min<std::size_t>(streamBytes, std::numeric_limits<std::uint32_t>::max() - 1);
}

std::optional<std::size_t> NrbfParsedStream::FindSlot(std::int32_t id) const {
  // Widened to 64 bits before negating, because the magnitude of the smallest int32 does not fit
  // in an int32.
  const std::uint64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
  if (magnitude < denseLimit_) {
    const auto& slots = id < 0 ? negativeSlots_ : positiveSlots_;
    if (magnitude < slots.size() && slots[magnitude] != 0) {
      return slots[magnitude] - 1;
    }
    return std::nullopt;
  }
  const auto found = otherSlots_.find(id);
  return found == otherSlots_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

bool NrbfParsedStream::InsertSlot(std::int32_t id, std::size_t slot) {
  if (FindSlot(id)) {
    return false;
  }
  const std::uint64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
  if (magnitude >= denseLimit_) {
    otherSlots_.emplace(id, slot);
    return true;
  }
  auto& slots = id < 0 ? negativeSlots_ : positiveSlots_;
  if (magnitude >= slots.size()) {
    // At least doubling keeps rising ids from resizing the vector one by one: with 8 entries, id 8
    // grows it to 16.
    slots.resize(std::max<std::size_t>(magnitude + 1, slots.size() * 2), 0);
  }
  slots[magnitude] = static_cast<std::uint32_t>(slot + 1);
  return true;
}

bool NrbfParsedStream::AddLibrary(std::int32_t id, std::string name) {
  return libraries_.emplace(id, std::move(name)).second;
}

const std::string* NrbfParsedStream::FindLibrary(std::int32_t id) const {
  const auto found = libraries_.find(id);
  return found == libraries_.end() ? nullptr : &found->second;
}

std::size_t NrbfParsedStream::AddMetadata(NrbfClassMetadata metadata) {
  metadata_.push_back(std::move(metadata));
  return metadata_.size() - 1;
}

std::optional<std::size_t> NrbfParsedStream::AddObject(std::int32_t id, NrbfObject::Kind kind) {
  // The index entry is made first, with the position the new object is about to take. A duplicate
  // id therefore leaves objects_ unchanged.
  if (!InsertSlot(id, objects_.size())) {
    return std::nullopt;
  }
  NrbfObject& object = objects_.emplace_back();
  object.id = id;
  object.kind = kind;
  return objects_.size() - 1;
}

std::size_t NrbfParsedStream::AddValues(std::size_t count) {
  const std::size_t first = values_.size();
  // Growing may move the table, so references from value() and spans from MembersOf do not outlive
  // this call.
  values_.resize(first + count);
  return first;
}

std::span<const NrbfValue> NrbfParsedStream::MembersOf(const NrbfObject& object) const {
  // The range has no stored length; it comes from the metadata. An array has no metadata of its
  // own, so it must not be passed here.
  return std::span<const NrbfValue>(values_).subspan(object.firstValue, MetadataOf(object).memberTypes.size());
}

const NrbfObject* NrbfParsedStream::FindObject(std::int32_t id) const {
  const auto slot = FindSlot(id);
  // The pointer goes into objects_ and may dangle after the next AddObject.
  return slot ? &objects_[*slot] : nullptr;
}

}  // namespace Vellmora
