/*
 * Parses one serialized object stream into libraries, class metadata, objects and member values,
 * all gathered in stream_. Control runs from Read through the header check into a loop that picks
 * a handler by record tag, until the end record hands over to Finish. Class records can hold
 * further class records as member values, so ReadClass, ReadMemberValues and ReadValueRecord call
 * each other, with a depth count as the brake. Each handler returns false on failure, which stops
 * every caller above it, and Read then takes the message from in_. References are only collected
 * on the way and resolved once all objects are known.
 */
#include "game/save/nrbf/NrbfRecordReader.h"

#include <exception>
#include <string>
#include <utility>

namespace Vellmora {

namespace {

// Taking Int64 gives tag bytes, Int32 ids and sizes one path into messages, so a tag byte of 7
// appears as the text 7 and not as a character.
std::string Number(std::int64_t value) { return std::to_string(value); }

// These three tags all go to ReadClass, both at the top level and where a value is expected. They
// differ only in where the metadata comes from and whether a library id ends it.
bool IsClassRecord(NrbfRecordType tag) {
  return tag == NrbfRecordType::ClassWithId || tag == NrbfRecordType::SystemClassWithMembersAndTypes ||
         tag == NrbfRecordType::ClassWithMembersAndTypes;
}

}  // namespace

NrbfResult<NrbfParsedStream> NrbfRecordReader::Read(std::span<const std::uint8_t> bytes) {
  try {
    NrbfRecordReader reader(bytes);
    if (!reader.ReadStream()) {
      return NrbfResult<NrbfParsedStream>::Failure(reader.in_.error());
    }
    return NrbfResult<NrbfParsedStream>::Success(std::move(reader.stream_));
  } catch (const std::exception& e) {
    // Sizes are bounded by the input, so this is only reached when memory runs out.
    return NrbfResult<NrbfParsedStream>::Failure(std::string("reading failed: ") + e.what());
  }
}

NrbfRecordReader::NrbfRecordReader(std::span<const std::uint8_t> bytes) : in_(bytes) {
  stream_.Reserve(bytes.size());
}

bool NrbfRecordReader::ReadStream() {
  if (!ReadHeader()) {
    return false;
  }
  // Every pass consumes at least the tag byte, so this ends with the input.
  for (;;) {
    std::uint8_t tagByte = 0;
    if (!in_.ReadU8(tagByte)) {
      return false;
    }
    // The cast accepts any byte; a value that matches none of the branches below ends in the Fail
    // call, which reports the raw number.
    const auto tag = static_cast<NrbfRecordType>(tagByte);
    std::int32_t id = 0;
    if (tag == NrbfRecordType::MessageEnd) {
      return Finish();
    } else if (tag == NrbfRecordType::BinaryLibrary) {
      if (!ReadLibrary()) {
        return false;
      }
    } else if (IsClassRecord(tag)) {
      // Depth 0 marks a record standing on its own, which makes ClaimObjectId insist on a positive
      // id. The id returned is not needed here, as nothing refers to the record by position.
      if (!ReadClass(tag, 0, id)) {
        return false;
      }
    } else if (tag == NrbfRecordType::BinaryArray) {
      if (!ReadArray()) {
        return false;
      }
    } else {
      return in_.Fail("record type " + Number(tagByte) + " is not accepted here");
    }
  }
}

bool NrbfRecordReader::ReadHeader() {
  std::uint8_t tag = 0xff;
  std::int32_t rootId = 0;
  std::int32_t headerId = 0;
  std::int32_t major = 0;
  std::int32_t minor = 0;
  if (!in_.ReadU8(tag)) {
    return false;
  }
  if (tag != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
    return in_.Fail("the stream does not start with a header record");
  }
  if (!in_.ReadI32(rootId) || !in_.ReadI32(headerId) || !in_.ReadI32(major) || !in_.ReadI32(minor)) {
    return false;
  }
  if (major != 1 || minor != 0) {
    return in_.Fail("unsupported format version " + Number(major) + "." + Number(minor));
  }
  // Only the sign can be checked now, because the objects come later; Finish checks that the root
  // exists.
  if (rootId <= 0) {
    return in_.Fail("root id " + Number(rootId) + " is not a valid object id");
  }
  // Must be set before the record loop, since Finish looks the root up by this id.
  stream_.set_rootId(rootId);
  return true;
}

bool NrbfRecordReader::ReadLibrary() {
  std::int32_t id = 0;
  std::string name;
  if (!in_.ReadI32(id) || !in_.ReadString(name)) {
    return false;
  }
  if (id <= 0) {
    return in_.Fail("library id " + Number(id) + " is not valid");
  }
  // AddLibrary refuses an id it already holds, so a later record cannot change the library that
  // earlier class metadata points to.
  if (!stream_.AddLibrary(id, std::move(name))) {
    return in_.Fail("library id " + Number(id) + " defined twice");
  }
  return true;
}

// Registers an object before its contents are read, so ids stay unique even between an object and
// those nested in it. An id of -3 passes for an inline record but fails at the top level, and 0
// fails in both places. The slot handed back is an index, which stays usable while nested records
// add more objects.
bool NrbfRecordReader::ClaimObjectId(std::int32_t id, bool topLevel, NrbfObject::Kind kind,
                                     std::size_t& slot) {
  // Objects written on their own have positive ids; inline value records negative ones.
  if (id == 0 || (topLevel && id < 0)) {
    return in_.Fail("object id " + Number(id) + " is not valid here");
  }
  const auto added = stream_.AddObject(id, kind);
  if (!added) {
    return in_.Fail("object id " + Number(id) + " defined twice");
  }
  slot = *added;
  return true;
}

bool NrbfRecordReader::ReadClass(NrbfRecordType tag, int depth, std::int32_t& id) {
  // Depths 0 to 8 pass and 9 fails, which bounds the recursion through ReadMemberValues and
  // ReadValueRecord whatever the input holds.
  if (depth > kMaxNesting) {
    return in_.Fail("records nested too deeply");
  }
  const std::size_t start = in_.offset() - 1;  // the tag, read by the caller
  std::size_t slot = 0;
  if (!in_.ReadI32(id) || !ClaimObjectId(id, depth == 0, NrbfObject::Kind::Class, slot)) {
    return false;
  }
  stream_.object(slot).offset = start;
  std::size_t metadataIndex = 0;
  if (tag == NrbfRecordType::ClassWithId) {
    std::int32_t metadataId = 0;
    if (!in_.ReadI32(metadataId)) {
      return false;
    }
    // The named object may still be reading its members; its metadata is known.
    const NrbfObject* owner = stream_.FindObject(metadataId);
    // This object was claimed a few lines up, so a record naming its own id would be found here
    // with no metadata set yet; hence the last test. Arrays are refused because they carry no
    // class metadata.
    if (owner == nullptr || owner->kind != NrbfObject::Kind::Class || metadataId == id) {
      return in_.Fail("ClassWithId names unknown metadata id " + Number(metadataId));
    }
    metadataIndex = owner->metadataIndex;
  } else {
    NrbfClassMetadata metadata;
    if (!ReadClassMetadata(tag, metadata)) {
      return false;
    }
    metadataIndex = stream_.AddMetadata(std::move(metadata));
  }
  // Every member value takes at least one byte.
  const std::size_t count = stream_.metadata(metadataIndex).memberTypes.size();
  // Needed even though ReadClassMetadata checks its count: a ClassWithId record is short but can
  // reuse metadata with many members, and would otherwise reserve values that the input cannot
  // fill.
  if (count > in_.remaining()) {
    return in_.Fail(Number(static_cast<std::int64_t>(count)) + " member values do not fit in the " +
                    Number(static_cast<std::int64_t>(in_.remaining())) + " bytes left");
  }
  const std::size_t firstValue = stream_.AddValues(count);
  // Both fields must be stored before the members are read, because a nested ClassWithId may name
  // this object and take its metadataIndex. The object is looked up by slot each time, as nested
  // records can add objects.
  stream_.object(slot).metadataIndex = metadataIndex;
  stream_.object(slot).firstValue = firstValue;
  return ReadMemberValues(metadataIndex, depth, firstValue);
}

// Reads the parts in stream order: class name, member count, all names, all type bytes, all type
// details, then the library id if the tag has one. Names and types share an index, so entry i of
// both lists describes the same member.
bool NrbfRecordReader::ReadClassMetadata(NrbfRecordType tag, NrbfClassMetadata& metadata) {
  std::int32_t count = 0;
  if (!in_.ReadString(metadata.name) || !in_.ReadI32(count)) {
    return false;
  }
  // Each member takes at least a one-byte name and a type byte.
  if (count < 0 || static_cast<std::size_t>(count) > in_.remaining() / 2) {
    return in_.Fail("member count " + Number(count) + " does not fit in the " + Number(in_.remaining()) +
                    " bytes left");
  }
  metadata.memberNames.resize(static_cast<std::size_t>(count));
  metadata.memberTypes.resize(static_cast<std::size_t>(count));
  for (auto& name : metadata.memberNames) {
    if (!in_.ReadString(name)) {
      return false;
    }
  }
  for (auto& type : metadata.memberTypes) {
    if (!ReadBinaryType(type.binaryType)) {
      return false;
    }
  }
  // A second pass is needed because the details follow only after the type bytes of all members;
  // reading both in one loop would lose the position in the stream.
  for (auto& type : metadata.memberTypes) {
    if (!ReadTypeInfo(type)) {
      return false;
    }
  }
  // System classes have no library id in the stream, so theirs stays unset.
  if (tag == NrbfRecordType::ClassWithMembersAndTypes) {
    std::int32_t library = 0;
    if (!ReadLibraryId(library)) {
      return false;
    }
    metadata.libraryId = library;
  }
  return true;
}

bool NrbfRecordReader::ReadBinaryType(NrbfBinaryType& out) {
  std::uint8_t byte = 0;
  if (!in_.ReadU8(byte)) {
    return false;
  }
  out = static_cast<NrbfBinaryType>(byte);
  // Later code relies on this filter: ReadMemberValues treats everything that is not Primitive as
  // a record, and ReadTypeInfo has a case for just these three.
  if (out != NrbfBinaryType::Primitive && out != NrbfBinaryType::SystemClass &&
      out != NrbfBinaryType::Class) {
    return in_.Fail("unsupported member type " + Number(byte));
  }
  return true;
}

bool NrbfRecordReader::ReadPrimitiveType(NrbfPrimitiveType& out) {
  std::uint8_t byte = 0;
  if (!in_.ReadU8(byte)) {
    return false;
  }
  out = static_cast<NrbfPrimitiveType>(byte);
  // Any byte outside these four cases leaves the switch and fails below. ReadPrimitive handles the
  // same four, so a type added here needs a case there as well.
  switch (out) {
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::Single:
    case NrbfPrimitiveType::UInt64:
      return true;
  }
  return in_.Fail("unsupported primitive type " + Number(byte));
}

// Reads what follows the type byte: one more byte for a primitive, a class name for a system
// class, a class name and library id for other classes.
bool NrbfRecordReader::ReadTypeInfo(NrbfMemberType& member) {
  switch (member.binaryType) {
    case NrbfBinaryType::Primitive:
      return ReadPrimitiveType(member.primitiveType);
    case NrbfBinaryType::SystemClass:
      return in_.ReadString(member.className);
    case NrbfBinaryType::Class:
      return in_.ReadString(member.className) && ReadLibraryId(member.libraryId);
  }
  return in_.Fail("unsupported member type");
}

bool NrbfRecordReader::ReadLibraryId(std::int32_t& out) {
  if (!in_.ReadI32(out)) {
    return false;
  }
  // Only libraries already read are known here, so a library record has to come before the first
  // class or member type that names it.
  if (!stream_.HasLibrary(out)) {
    return in_.Fail("library id " + Number(out) + " used before its library record");
  }
  return true;
}

// Fills the range that ReadClass reserved, starting at firstValue, in metadata order. Values are
// addressed by index because a nested class reserves its own range while this loop is still
// running.
bool NrbfRecordReader::ReadMemberValues(std::size_t metadataIndex, int depth, std::size_t firstValue) {
  const std::size_t count = stream_.metadata(metadataIndex).memberTypes.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, not referenced: an inline record below may grow the tables.
    const NrbfBinaryType binaryType = stream_.metadata(metadataIndex).memberTypes[i].binaryType;
    const NrbfPrimitiveType primitiveType = stream_.metadata(metadataIndex).memberTypes[i].primitiveType;
    NrbfValue value;
    std::int32_t nullRun = 0;
    // With inArray false a null stands for exactly one member, so nullRun needs no look here; the
    // value simply keeps its Null kind.
    const bool read = binaryType == NrbfBinaryType::Primitive ? ReadPrimitive(primitiveType, value)
                                                              : ReadValueRecord(depth, false, value, nullRun);
    if (!read) {
      return false;
    }
    stream_.value(firstValue + i) = value;
  }
  return true;
}

bool NrbfRecordReader::ReadPrimitive(NrbfPrimitiveType type, NrbfValue& out) {
  out.kind = NrbfValue::Kind::Primitive;
  out.primitiveType = type;
  bool read = false;
  switch (type) {
    case NrbfPrimitiveType::Int32: {
      std::int32_t value = 0;
      read = in_.ReadI32(value);
      // Going through uint32 keeps the upper half zero: -1 is stored as 0x00000000FFFFFFFF, and
      // AsInt32 turns it back into -1.
      out.bits = static_cast<std::uint32_t>(value);
      break;
    }
    case NrbfPrimitiveType::Single: {
      std::uint32_t value = 0;
      read = in_.ReadF32Bits(value);
      out.bits = value;
      break;
    }
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
      // Both 64-bit types keep their raw bits; AsInt64 restores the sign when the value is used.
      read = in_.ReadU64(out.bits);
      break;
  }
  return read;
}

// Reports one of two outcomes: nullRun above 0 with out left Null, or nullRun 0 with out holding
// an object id. ReadArrayElements depends on that split. Runs of several nulls are accepted only
// in arrays, since a class member is a single slot.
bool NrbfRecordReader::ReadValueRecord(int depth, bool inArray, NrbfValue& out, std::int32_t& nullRun) {
  out = NrbfValue{};
  nullRun = 0;
  // Libraries may be announced right before the record that first needs them;
  // each pass consumes bytes, so the loop ends with the input.
  for (;;) {
    std::uint8_t tagByte = 0;
    if (!in_.ReadU8(tagByte)) {
      return false;
    }
    const auto tag = static_cast<NrbfRecordType>(tagByte);
    if (tag == NrbfRecordType::BinaryLibrary) {
      if (!ReadLibrary()) {
        return false;
      }
      continue;
    }
    if (tag == NrbfRecordType::MemberReference) {
      if (!in_.ReadI32(out.objectId)) {
        return false;
      }
      if (out.objectId == 0) {
        return in_.Fail("reference to object id 0");
      }
      out.kind = NrbfValue::Kind::Object;
      // The target may not have been read yet, so the id is kept for Finish to check.
      references_.push_back(out.objectId);
      return true;
    }
    if (tag == NrbfRecordType::ObjectNull) {
      nullRun = 1;
      return true;
    }
    if (inArray && tag == NrbfRecordType::ObjectNullMultiple256) {
      std::uint8_t count = 0;
      if (!in_.ReadU8(count)) {
        return false;
      }
      nullRun = count;
      return count > 0 || in_.Fail("empty null run");
    }
    if (inArray && tag == NrbfRecordType::ObjectNullMultiple) {
      if (!in_.ReadI32(nullRun)) {
        return false;
      }
      return nullRun > 0 || in_.Fail("null run of " + Number(nullRun));
    }
    if (IsClassRecord(tag)) {
      out.kind = NrbfValue::Kind::Object;
      // Array elements arrive with depth 0, so an inline class there counts as depth 1 and may
      // have a negative id. ReadClass claims the id itself, which is why it is not added to
      // references_.
      return ReadClass(tag, depth + 1, out.objectId);
    }
    return in_.Fail("record type " + Number(tagByte) + " is not accepted as a value");
  }
}

// Fills a local object and moves it into its claimed slot at the end, because inline elements can
// add objects to stream_ meanwhile. Until then the slot already has the Array kind, so a
// ClassWithId naming it is refused.
bool NrbfRecordReader::ReadArray() {
  NrbfObject array;
  array.kind = NrbfObject::Kind::Array;
  array.offset = in_.offset() - 1;  // the tag, read by the caller
  std::size_t slot = 0;
  std::uint8_t layout = 0;
  std::int32_t rank = 0;
  if (!in_.ReadI32(array.id) || !ClaimObjectId(array.id, true, array.kind, slot) || !in_.ReadU8(layout) ||
      !in_.ReadI32(rank)) {
    return false;
  }
  if (layout != kNrbfSingleArray || rank != 1) {
    return in_.Fail("unsupported array layout " + Number(layout) + " of rank " + Number(rank));
  }
  if (!in_.ReadI32(array.length) || !ReadBinaryType(array.elementType.binaryType)) {
    return false;
  }
  if (array.length < 0) {
    return in_.Fail("array length " + Number(array.length));
  }
  if (array.elementType.binaryType == NrbfBinaryType::Primitive) {
    return in_.Fail("arrays of primitives are not accepted");
  }
  if (!ReadTypeInfo(array.elementType) || !ReadArrayElements(array)) {
    return false;
  }
  stream_.object(slot) = std::move(array);
  return true;
}

bool NrbfRecordReader::ReadArrayElements(NrbfObject& array) {
  // Null runs let a short stream describe a long array; only non-null slots are
  // kept, and each of those costs at least one byte of input.
  std::int32_t index = 0;
  while (index < array.length) {
    NrbfValue value;
    std::int32_t nullRun = 0;
    if (!ReadValueRecord(0, true, value, nullRun)) {
      return false;
    }
    // Comparing with the slots left, before index moves, also rules out overflow: at index 5 of
    // 16, a run of 2147483647 is refused because only 11 remain.
    if (nullRun > array.length - index) {
      return in_.Fail("null run of " + Number(nullRun) + " overruns the array");
    }
    // For length 16, two references and a run of 14 take index through 1 and 2 to 16, leaving two
    // elements with indexes 0 and 1.
    if (nullRun > 0) {
      index += nullRun;
    } else {
      array.elements.push_back({index, value.objectId});
      ++index;
    }
  }
  return true;
}

// Runs once the end record is reached, when every object that can be a target has been claimed.
// Only then is a missing id a real error and not a forward reference.
bool NrbfRecordReader::Finish() {
  for (const std::int32_t id : references_) {
    if (!stream_.HasObject(id)) {
      return in_.Fail("reference to object " + Number(id) + " that the stream never defines");
    }
  }
  if (!stream_.HasObject(stream_.rootId())) {
    return in_.Fail("root object " + Number(stream_.rootId()) + " is missing");
  }
  return true;
}

}  // namespace Vellmora
