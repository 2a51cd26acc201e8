#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/save/nrbf/NrbfClassMetadata.h"
#include "game/save/nrbf/NrbfObject.h"
#include "game/save/nrbf/NrbfValue.h"

namespace Vellmora {

// Every library, class description and object of one stream, looked up by id.
// Filled by NrbfRecordReader; by the time a caller sees it, all references
// resolve and the root exists.
class NrbfParsedStream {
 public:
  // Sizes the tables for a stream of that many bytes.
  void Reserve(std::size_t streamBytes);

  std::int32_t rootId() const { return rootId_; }
  void set_rootId(std::int32_t id) { rootId_ = id; }

  // False when the id is taken already.
  bool AddLibrary(std::int32_t id, std::string name);
  bool HasLibrary(std::int32_t id) const { return libraries_.contains(id); }
  const std::string* FindLibrary(std::int32_t id) const;

  std::size_t AddMetadata(NrbfClassMetadata metadata);
  const NrbfClassMetadata& metadata(std::size_t index) const { return metadata_[index]; }
  const NrbfClassMetadata& MetadataOf(const NrbfObject& object) const { return metadata_[object.metadataIndex]; }

  // Reserves a slot for an object as soon as its id is read, so that later
  // records (ClassWithId, duplicates) see it while its members are still being
  // read. Empty when the id is taken already.
  std::optional<std::size_t> AddObject(std::int32_t id, NrbfObject::Kind kind);
  NrbfObject& object(std::size_t slot) { return objects_[slot]; }
  bool HasObject(std::int32_t id) const { return FindSlot(id).has_value(); }
  const NrbfObject* FindObject(std::int32_t id) const;

  // Member values of all class objects in one table: each object owns a range
  // as long as its member count, reserved when its members are about to be read.
  std::size_t AddValues(std::size_t count);
  NrbfValue& value(std::size_t index) { return values_[index]; }
  // The member values of a class object.
  std::span<const NrbfValue> MembersOf(const NrbfObject& object) const;

 private:
  std::int32_t rootId_ = 0;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::vector<NrbfClassMetadata> metadata_;
  std::vector<NrbfObject> objects_;
  std::vector<NrbfValue> values_;
  // Formatter ids are counters, so most are small: those are indexed densely
  // (slot + 1, 0 for none) by their magnitude, the rest through a map.
  std::optional<std::size_t> FindSlot(std::int32_t id) const;
  bool InsertSlot(std::int32_t id, std::size_t slot);

  std::size_t denseLimit_ = 0;
  std::vector<std::uint32_t> positiveSlots_;
  std::vector<std::uint32_t> negativeSlots_;
  std::unordered_map<std::int32_t, std::size_t> otherSlots_;
};

}  // namespace Vellmora
