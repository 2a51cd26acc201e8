/*
 * Turns the bytes of a save graph into a merge ability, a timer list or a date-time. Each public
 * function hands Read a small mapping function; Read parses the bytes into a table of objects and
 * starts the mapping at the root. From there the mapping follows object ids, and CheckClass has to
 * accept an object before Member looks up its values. The first problem leaves its message in
 * error_ and travels up as false or a null pointer, and Read then returns the message in place of
 * the partly filled record.
 */
#include "game/save/nrbf/NrbfReader.h"

#include <cstddef>
#include <exception>
#include <utility>

#include "game/save/nrbf/NrbfRecordReader.h"
#include "game/save/nrbf/NrbfSchema.h"

namespace Vellmora {

namespace {

// Library ids and names do not take part in the checks below, so the expected
// layouts are built with placeholders.
constexpr std::int32_t kAnyLibrary = 0;

// The expected layouts, built once since every object is checked against one.
struct Layouts {
  NrbfClassMetadata mergeAbilityData = NrbfSchema::MergeAbilityData(kAnyLibrary, NrbfSchema::kLibraryName);
  NrbfClassMetadata mergeObjectData = NrbfSchema::MergeObjectData(kAnyLibrary);
  NrbfClassMetadata ability = NrbfSchema::Ability(kAnyLibrary);
  NrbfClassMetadata timerItem = NrbfSchema::TimerItem(kAnyLibrary);
  NrbfClassMetadata dateTime = NrbfSchema::DateTime();
  // The first index picks the element class, the second the list class: 0 for the platform's own,
  // 1 for our subclass.
  NrbfClassMetadata lists[2][2] = {
      {ListLayout(NrbfSchema::kMergeObjectData, false), ListLayout(NrbfSchema::kMergeObjectData, true)},
      {ListLayout(NrbfSchema::kTimerItem, false), ListLayout(NrbfSchema::kTimerItem, true)}};

  static NrbfClassMetadata ListLayout(std::string_view elementClass, bool serializable) {
    return NrbfSchema::List(elementClass, serializable, kAnyLibrary, NrbfSchema::kLibraryName);
  }
  // Members in the order items, size, version.
  const NrbfClassMetadata& List(std::string_view elementClass, bool serializable) const {
    // Any class other than kMergeObjectData selects the timer row, so a third element class needs
    // a row and a case here.
    return lists[elementClass == NrbfSchema::kMergeObjectData ? 0 : 1][serializable ? 1 : 0];
  }
};

const Layouts& Expected() {
  // Built on the first call, which happens inside the try block of Read, so an exception thrown
  // while building becomes a failed result.
  static const Layouts layouts;
  return layouts;
}

// Wraps the id from an array slot as a member value, so that list items pass through the same
// ClassObject check as references held in members.
NrbfValue ObjectValue(std::int32_t id) {
  NrbfValue value;
  value.kind = NrbfValue::Kind::Object;
  value.objectId = id;
  return value;
}

// Class names are left out here: they are compared later, on the object or item array that the
// member refers to.
bool SameDeclaration(const NrbfMemberType& expected, const NrbfMemberType& actual) {
  if (expected.binaryType != actual.binaryType) {
    return false;
  }
  return expected.binaryType != NrbfBinaryType::Primitive || expected.primitiveType == actual.primitiveType;
}

}  // namespace

// Runs parsing and mapping under one catch, so that exceptions such as a failed allocation also
// come back as a failure result.
template <class T, class Map>
NrbfResult<T> NrbfReader::Read(std::span<const std::uint8_t> bytes, Map map) {
  try {
    auto parsed = NrbfRecordReader::Read(bytes);
    if (!parsed) {
      return NrbfResult<T>::Failure(parsed.error());
    }
    // The reader keeps a reference to the parsed stream, so `parsed` has to outlive it.
    NrbfReader reader(parsed.value());
    T out{};
    // Dereferenced without a test because a successful parse guarantees that the root exists.
    if (!map(reader, *parsed.value().FindObject(parsed.value().rootId()), out)) {
      return NrbfResult<T>::Failure(reader.error_);
    }
    return NrbfResult<T>::Success(std::move(out));
  } catch (const std::exception& e) {
    return NrbfResult<T>::Failure(std::string("reading failed: ") + e.what());
  }
}

NrbfResult<NrbfMergeAbility> NrbfReader::ReadMergeAbility(std::span<const std::uint8_t> bytes) {
  return Read<NrbfMergeAbility>(bytes, [](NrbfReader& reader, const NrbfObject& root, NrbfMergeAbility& out) {
    return reader.MergeAbility(root, out);
  });
}

NrbfResult<NrbfList<NrbfTimerItem>> NrbfReader::ReadTimerList(std::span<const std::uint8_t> bytes) {
  return Read<NrbfList<NrbfTimerItem>>(
      bytes, [](NrbfReader& reader, const NrbfObject& root, NrbfList<NrbfTimerItem>& out) {
        // The array is passed on as the owner, so a slot that refers to nothing is reported at the
        // array's record.
        return reader.List(root, NrbfSchema::kTimerItem, out,
                           [&reader](const NrbfObject& array, std::int32_t id, NrbfTimerItem& item) {
                             return reader.TimerItem(array, id, item);
                           });
      });
}

NrbfResult<NrbfDateTime> NrbfReader::ReadDateTime(std::span<const std::uint8_t> bytes) {
  return Read<NrbfDateTime>(bytes, [](NrbfReader& reader, const NrbfObject& root, NrbfDateTime& out) {
    return reader.DateTime(root, out);
  });
}

bool NrbfReader::Fail(const NrbfObject& where, std::string_view message) {
  // Replaces an earlier message, so callers return at once after a failure instead of reporting
  // again.
  error_ = "offset " + std::to_string(where.offset) + ": ";
  error_.append(message);
  return false;
}

bool NrbfReader::MergeAbility(const NrbfObject& root, NrbfMergeAbility& out) {
  // The order matters: Member may look up the ability type once CheckClass has succeeded, and ||
  // stops before it otherwise.
  if (!CheckClass(root, Expected().mergeAbilityData) ||
      !Ability(root, Member(root, NrbfSchema::kAbilityType), out.eAbilityType)) {
    return false;
  }
  const NrbfValue& listValue = Member(root, NrbfSchema::kMergeObjectDataList);
  // A null list is valid and stays distinct from an empty one: it leaves the optional without a
  // value.
  if (listValue.kind == NrbfValue::Kind::Null) {
    out.mergeObjectDataList.reset();
    return true;
  }
  const NrbfObject* list = stream_.FindObject(listValue.objectId);
  if (list == nullptr) {
    return Fail(root, std::string(NrbfSchema::kMergeObjectDataList) + " refers to nothing");
  }
  auto& items = out.mergeObjectDataList.emplace();
  return List(*list, NrbfSchema::kMergeObjectData, items,
              [this](const NrbfObject& array, std::int32_t id, NrbfMergeItem& item) {
                return MergeItem(array, id, item);
              });
}

bool NrbfReader::DateTime(const NrbfObject& root, NrbfDateTime& out) {
  if (!CheckClass(root, Expected().dateTime)) {
    return false;
  }
  const std::int64_t ticks = Member(root, NrbfSchema::kTicks).AsInt64();
  const std::uint64_t dateData = Member(root, NrbfSchema::kDateData).AsUInt64();
  // The upper bound lies below 2^62, so accepted ticks cannot reach into the two kind bits of
  // dateData.
  if (ticks < 0 || ticks > NrbfDateTime::kMaxTicks) {
    return Fail(root, "date-time ticks out of range: " + std::to_string(ticks));
  }
  // The ticks are stored twice and both copies must agree. For 5 ticks in Utc, dateData is
  // 0x4000000000000005: the mask gives 5 and the shift by 62 gives 1.
  if ((dateData & NrbfDateTime::kTicksMask) != static_cast<std::uint64_t>(ticks)) {
    return Fail(root, "date-time ticks and dateData disagree");
  }
  out.ticks = ticks;
  // Two bits remain after the shift, and each of the values 0 to 3 is an enumerator of Kind.
  out.kind = static_cast<NrbfDateTime::Kind>(dateData >> 62);
  return true;
}

bool NrbfReader::MergeItem(const NrbfObject& owner, std::int32_t id, NrbfMergeItem& out) {
  const NrbfObject* item = ClassObject(owner, ObjectValue(id), Expected().mergeObjectData);
  if (item == nullptr) {
    return false;
  }
  out.level = Member(*item, NrbfSchema::kLevel).AsInt32();
  out.row = Member(*item, NrbfSchema::kRow).AsInt32();
  out.column = Member(*item, NrbfSchema::kColumn).AsInt32();
  // The ability is an object of its own, so one more reference is followed; a failure there is
  // placed at this item.
  return Ability(*item, Member(*item, NrbfSchema::kItemAbility), out.eAbility);
}

bool NrbfReader::TimerItem(const NrbfObject& owner, std::int32_t id, NrbfTimerItem& out) {
  const NrbfObject* item = ClassObject(owner, ObjectValue(id), Expected().timerItem);
  if (item == nullptr) {
    return false;
  }
  out.id = Member(*item, NrbfSchema::kId).AsInt32();
  out.remainSeconds = Member(*item, NrbfSchema::kRemainSeconds).AsSingle();
  return true;
}

// Null is refused, since ClassObject demands an object: "no ability" has to be stored as a number
// such as -1.
bool NrbfReader::Ability(const NrbfObject& owner, const NrbfValue& value, std::int32_t& out) {
  const NrbfObject* ability = ClassObject(owner, value, Expected().ability);
  if (ability == nullptr) {
    return false;
  }
  out = Member(*ability, NrbfSchema::kEnumValue).AsInt32();
  return true;
}

// Both the platform's list and our subclass of it are accepted: they differ
// only in the class record and in the prefix of the inherited field names.
template <class T, class MapItem>
bool NrbfReader::List(const NrbfObject& list, std::string_view elementClass, NrbfList<T>& out,
                      MapItem mapItem) {
  // Tested before MetadataOf, because the metadata index of an array describes nothing.
  if (list.kind != NrbfObject::Kind::Class) {
    return Fail(list, "object " + std::to_string(list.id) + ": a list expected, found an array");
  }
  // Our subclass belongs to a library and the platform's list does not, which decides the layout
  // to check against.
  const bool serializable = !stream_.MetadataOf(list).isSystem();
  const NrbfClassMetadata& expected = Expected().List(elementClass, serializable);
  if (!CheckClass(list, expected)) {
    return false;
  }
  const auto& names = expected.memberNames;
  const std::int32_t size = Member(list, names[1]).AsInt32();
  const NrbfObject* array = nullptr;
  // On success the array has exactly `size` elements, with indexes 0 to size - 1. The loop below
  // relies on this when it indexes `elements`, and the resize cannot exceed what the stream
  // carried.
  if (!ItemArray(list, Member(list, names[0]), elementClass, size, array)) {
    return false;
  }
  // The array length is kept apart from the size: 3 items in an array of 8 slots give a capacity
  // of 8.
  out.capacity = array->length;
  out.version = Member(list, names[2]).AsInt32();
  out.items.clear();
  out.items.resize(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < out.items.size(); ++i) {
    if (!mapItem(*array, array->elements[i].objectId, out.items[i])) {
      return false;
    }
  }
  return true;
}

bool NrbfReader::ItemArray(const NrbfObject& list, const NrbfValue& value, std::string_view elementClass,
                           std::int32_t size, const NrbfObject*& out) {
  out = value.kind == NrbfValue::Kind::Object ? stream_.FindObject(value.objectId) : nullptr;
  if (out == nullptr || out->kind != NrbfObject::Kind::Array) {
    return Fail(list, "list without its item array");
  }
  if (out->elementType.binaryType != NrbfBinaryType::Class || out->elementType.className != elementClass) {
    return Fail(*out, "item array of " + out->elementType.className + " where " + std::string(elementClass) +
                          " was expected");
  }
  // Checked before the cast to an unsigned count, where a negative size would turn into a huge
  // one.
  if (size < 0 || size > out->length) {
    return Fail(list, "list size " + std::to_string(size) + " does not fit its array of " +
                          std::to_string(out->length));
  }
  // Slots below the size hold the items; the ones after it must be null.
  const auto count = static_cast<std::size_t>(size);
  // Null slots are absent from `elements`, so a gap shows up as an index ahead of its position.
  // With size 3 and indexes 0 and 2, position 1 holds index 2, so slot 1 is null. With size 2 and
  // indexes 0, 1 and 5, position 2 is past the size, so slot 5 is reported.
  for (std::size_t i = 0; i < out->elements.size(); ++i) {
    if (i >= count) {
      return Fail(*out, "list slot " + std::to_string(out->elements[i].index) + " past the size is not null");
    }
    if (out->elements[i].index != static_cast<std::int32_t>(i)) {
      return Fail(*out, "list slot " + std::to_string(i) + " is null");
    }
  }
  // Catches nulls at the end, which the loop cannot see: size 3 with indexes 0 and 1 means that
  // slot 2 is null.
  if (out->elements.size() < count) {
    return Fail(*out, "list slot " + std::to_string(out->elements.size()) + " is null");
  }
  return true;
}

// A null result means that error_ is already set. Problems with the reference itself are placed at
// the owner, problems with the object found at that object.
const NrbfObject* NrbfReader::ClassObject(const NrbfObject& owner, const NrbfValue& value,
                                          const NrbfClassMetadata& expected) {
  if (value.kind != NrbfValue::Kind::Object) {
    Fail(owner, expected.name + " expected, found " +
                    (value.kind == NrbfValue::Kind::Null ? "null" : "a primitive"));
    return nullptr;
  }
  const NrbfObject* object = stream_.FindObject(value.objectId);
  if (object == nullptr || !CheckClass(*object, expected)) {
    // CheckClass has stored its own, more precise message, so one is added just for the missing
    // object.
    if (object == nullptr) {
      Fail(owner, expected.name + " expected, found nothing");
    }
    return nullptr;
  }
  return object;
}

bool NrbfReader::CheckClass(const NrbfObject& object, const NrbfClassMetadata& expected) {
  const auto fail = [&](const std::string& problem) {
    return Fail(object, "object " + std::to_string(object.id) + ": " + problem);
  };
  if (object.kind != NrbfObject::Kind::Class) {
    return fail(expected.name + " expected, found an array");
  }
  const NrbfClassMetadata& actual = stream_.MetadataOf(object);
  // Library ids are not compared, merely whether there is one; the expected layouts carry a
  // placeholder id.
  if (!NrbfSchema::SameTypeName(expected.name, actual.name) || actual.isSystem() != expected.isSystem()) {
    return fail(expected.name + " expected, found " + actual.name);
  }
  // Equal counts, together with finding each expected name below, rule out extra members while
  // leaving their order free.
  if (actual.memberNames.size() != expected.memberNames.size()) {
    return fail(actual.name + " with " + std::to_string(actual.memberNames.size()) + " members");
  }
  for (std::size_t i = 0; i < expected.memberNames.size(); ++i) {
    const auto found = actual.FindMember(expected.memberNames[i]);
    if (!found) {
      return fail(actual.name + " without member " + expected.memberNames[i]);
    }
    // The actual type is taken at the position where the name was found, which may differ from i.
    if (!SameDeclaration(expected.memberTypes[i], actual.memberTypes[*found])) {
      return fail("member " + expected.memberNames[i] + " has the wrong type");
    }
  }
  return true;
}

// Only called after CheckClass, so the member exists.
const NrbfValue& NrbfReader::Member(const NrbfObject& object, std::string_view name) const {
  // Names and values share the metadata's member order, so the position of the name is also the
  // position of the value. The reference points into the stream's value table.
  return stream_.MembersOf(object)[*stream_.MetadataOf(object).FindMember(name)];
}

}  // namespace Vellmora
