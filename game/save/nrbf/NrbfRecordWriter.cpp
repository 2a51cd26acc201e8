/*
 * Serializes single records as a tag byte followed by fields in a fixed order, which must stay in
 * step with the order NrbfRecordReader expects. Nothing is validated and no ids are tracked: each
 * call appends to out_ at once, so the caller's call order is the stream order. A class record
 * ends before its member values, which the caller must write next, in metadata order.
 */
#include "game/save/nrbf/NrbfRecordWriter.h"

namespace Vellmora {

namespace {

constexpr std::int32_t kHeaderId = -1;
// ReadHeader accepts only version 1.0; it reads the header id but does not check it.
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

}  // namespace

void NrbfRecordWriter::Header(std::int32_t rootId) {
  Tag(NrbfRecordType::SerializedStreamHeader);
  out_.WriteI32(rootId);
  out_.WriteI32(kHeaderId);
  out_.WriteI32(kMajorVersion);
  out_.WriteI32(kMinorVersion);
}

void NrbfRecordWriter::Library(std::int32_t id, std::string_view name) {
  Tag(NrbfRecordType::BinaryLibrary);
  out_.WriteI32(id);
  out_.WriteString(name);
}

void NrbfRecordWriter::ClassRecord(std::int32_t id, const NrbfClassMetadata& metadata) {
  Tag(metadata.isSystem() ? NrbfRecordType::SystemClassWithMembersAndTypes
                          : NrbfRecordType::ClassWithMembersAndTypes);
  out_.WriteI32(id);
  out_.WriteString(metadata.name);
  // Only the number of names is written, so memberTypes must have the same length or the reader
  // loses its place.
  out_.WriteI32(static_cast<std::int32_t>(metadata.memberNames.size()));
  for (const auto& name : metadata.memberNames) {
    out_.WriteString(name);
  }
  // Type bytes for all members come first and their details after, matching the two passes in
  // ReadClassMetadata.
  for (const auto& type : metadata.memberTypes) {
    out_.WriteU8(static_cast<std::uint8_t>(type.binaryType));
  }
  for (const auto& type : metadata.memberTypes) {
    TypeInfo(type);
  }
  if (!metadata.isSystem()) {
    out_.WriteI32(*metadata.libraryId);
  }
}

void NrbfRecordWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
  Tag(NrbfRecordType::ClassWithId);
  out_.WriteI32(id);
  out_.WriteI32(metadataId);
}

void NrbfRecordWriter::SingleArray(std::int32_t id, std::int32_t length, const NrbfMemberType& elementType) {
  Tag(NrbfRecordType::BinaryArray);
  out_.WriteI32(id);
  out_.WriteU8(kNrbfSingleArray);
  out_.WriteI32(1);  // rank
  out_.WriteI32(length);
  // The reader refuses arrays of primitives, so elementType should be a class type.
  out_.WriteU8(static_cast<std::uint8_t>(elementType.binaryType));
  TypeInfo(elementType);
}

void NrbfRecordWriter::MemberReference(std::int32_t id) {
  Tag(NrbfRecordType::MemberReference);
  out_.WriteI32(id);
}

// One null takes 1 byte, a run of 14 takes 2, and a run of 300 takes 5, as its count no longer
// fits a byte. Negative counts write nothing.
void NrbfRecordWriter::NullSlots(std::int32_t count) {
  if (count == 1) {
    Null();
  } else if (count >= 2 && count <= 255) {
    Tag(NrbfRecordType::ObjectNullMultiple256);
    out_.WriteU8(static_cast<std::uint8_t>(count));
  } else if (count >= 256) {
    Tag(NrbfRecordType::ObjectNullMultiple);
    out_.WriteI32(count);
  }
}

void NrbfRecordWriter::MessageEnd() { Tag(NrbfRecordType::MessageEnd); }

void NrbfRecordWriter::TypeInfo(const NrbfMemberType& member) {
  switch (member.binaryType) {
    case NrbfBinaryType::Primitive:
      out_.WriteU8(static_cast<std::uint8_t>(member.primitiveType));
      break;
    case NrbfBinaryType::SystemClass:
      out_.WriteString(member.className);
      break;
    case NrbfBinaryType::Class:
      out_.WriteString(member.className);
      out_.WriteI32(member.libraryId);
      break;
  }
}

}  // namespace Vellmora
