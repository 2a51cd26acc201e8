#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/save/nrbf/NrbfByteWriter.h"
#include "game/save/nrbf/NrbfClassMetadata.h"
#include "game/save/nrbf/NrbfMemberType.h"

namespace Vellmora {

// Record level of the writer: emits single records in the layout a standard
// BinaryFormatter uses (member types always written). Which ids to use, and in
// which order records come, is decided by the caller.
class NrbfRecordWriter {
 public:
  void Reserve(std::size_t bytes) { out_.Reserve(bytes); }

  void Header(std::int32_t rootId);
  void Library(std::int32_t id, std::string_view name);
  // ClassWithMembersAndTypes when the metadata names a library, otherwise
  // SystemClassWithMembersAndTypes. The member values must follow.
  void ClassRecord(std::int32_t id, const NrbfClassMetadata& metadata);
  // A later object of a class already written in full. Member values follow.
  void ClassWithId(std::int32_t id, std::int32_t metadataId);
  // A one-dimensional, zero-based array of class elements. Its slots follow.
  void SingleArray(std::int32_t id, std::int32_t length, const NrbfMemberType& elementType);
  void MemberReference(std::int32_t id);
  void Null() { Tag(NrbfRecordType::ObjectNull); }
  // A run of null array slots in its shortest form; nothing for a count of 0.
  void NullSlots(std::int32_t count);
  void MessageEnd();

  // Primitive member values.
  void Int32(std::int32_t value) { out_.WriteI32(value); }
  void Int64(std::int64_t value) { out_.WriteI64(value); }
  void UInt64(std::uint64_t value) { out_.WriteU64(value); }
  void Single(float value) { out_.WriteF32(value); }

  std::vector<std::uint8_t> Take() { return out_.Take(); }

 private:
  void Tag(NrbfRecordType tag) { out_.WriteU8(static_cast<std::uint8_t>(tag)); }
  void TypeInfo(const NrbfMemberType& member);

  NrbfByteWriter out_;
};

}  // namespace Vellmora
