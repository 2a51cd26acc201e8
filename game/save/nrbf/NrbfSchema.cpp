/*
 * Builds the class descriptions that go into the stream, and compares type names found there with
 * expected ones. Each builder fills an NrbfClassMetadata with a name, a library id for classes
 * outside the system library, and its members in order. That order is a contract: values carry no
 * names in the stream, so the code writing them must follow it exactly. Generic names are composed
 * and taken apart here too, so both directions agree on the format.
 */
#include "game/save/nrbf/NrbfSchema.h"

namespace Vellmora {

namespace {

// Adding both entries together keeps names and types the same length, with one index for both.
void AddMember(NrbfClassMetadata& metadata, std::string_view name, NrbfMemberType type) {
  metadata.memberNames.emplace_back(name);
  metadata.memberTypes.push_back(std::move(type));
}

NrbfMemberType Int32() { return NrbfMemberType::Primitive(NrbfPrimitiveType::Int32); }

// Splits "Generic[[Argument, Library]]" into its generic and argument names.
bool SplitGeneric(std::string_view name, std::string_view& generic, std::string_view& argument) {
  const auto open = name.find("[[");
  // If no bracket was found, this search starts at npos and finds nothing either, so one test
  // below covers both.
  const auto comma = name.find(", ", open);
  if (open == std::string_view::npos || comma == std::string_view::npos || !name.ends_with("]]")) {
    return false;
  }
  // The 4 stands for the separator and the closing brackets, two characters each. In "G[[A, L]]"
  // the size is 9 and the comma is at 4, so 1 character, "L", is left.
  const auto library = name.substr(comma + 2, name.size() - comma - 4);
  // A bracket here means a nested generic or a second argument, which this simple split would cut
  // in the wrong place.
  if (library.find_first_of("[]") != std::string_view::npos) {
    return false;
  }
  generic = name.substr(0, open);
  argument = name.substr(open + 2, comma - open - 2);
  return true;
}

}  // namespace

std::string NrbfSchema::GenericName(std::string_view generic, std::string_view argument,
                                    std::string_view library) {
  std::string name(generic);
  name.append("[[").append(argument).append(", ").append(library).append("]]");
  return name;
}

// "G[[A, L]]" matches "G[[A, M]]" but not "G[[B, L]]". Names that cannot be split have to be
// identical.
bool NrbfSchema::SameTypeName(std::string_view expected, std::string_view actual) {
  if (expected == actual) {
    return true;
  }
  std::string_view expectedGeneric, expectedArgument, actualGeneric, actualArgument;
  return SplitGeneric(expected, expectedGeneric, expectedArgument) &&
         SplitGeneric(actual, actualGeneric, actualArgument) && expectedGeneric == actualGeneric &&
         expectedArgument == actualArgument;
}

std::string NrbfSchema::ListMember(std::string_view member, bool inherited) {
  std::string name(inherited ? kInheritedListPrefix : std::string_view{});
  name.append(member);
  return name;
}

// The list member is a system class and so has no library id of its own; its library appears only
// inside the generic name.
NrbfClassMetadata NrbfSchema::MergeAbilityData(std::int32_t library, std::string_view libraryName) {
  NrbfClassMetadata metadata;
  metadata.name = kMergeAbilityData;
  metadata.libraryId = library;
  AddMember(metadata, kMergeObjectDataList,
            NrbfMemberType::SystemClass(GenericName(kSystemList, kMergeObjectData, libraryName)));
  AddMember(metadata, kAbilityType, NrbfMemberType::Class(std::string(kAbility), library));
  return metadata;
}

// NrbfWriter::MergeItem writes its values in this same order.
NrbfClassMetadata NrbfSchema::MergeObjectData(std::int32_t library) {
  NrbfClassMetadata metadata;
  metadata.name = kMergeObjectData;
  metadata.libraryId = library;
  AddMember(metadata, kLevel, Int32());
  AddMember(metadata, kRow, Int32());
  AddMember(metadata, kColumn, Int32());
  AddMember(metadata, kItemAbility, NrbfMemberType::Class(std::string(kAbility), library));
  return metadata;
}

NrbfClassMetadata NrbfSchema::Ability(std::int32_t library) {
  NrbfClassMetadata metadata;
  metadata.name = kAbility;
  metadata.libraryId = library;
  AddMember(metadata, kEnumValue, Int32());
  return metadata;
}

NrbfClassMetadata NrbfSchema::TimerItem(std::int32_t library) {
  NrbfClassMetadata metadata;
  metadata.name = kTimerItem;
  metadata.libraryId = library;
  AddMember(metadata, kId, Int32());
  AddMember(metadata, kRemainSeconds, NrbfMemberType::Primitive(NrbfPrimitiveType::Single));
  return metadata;
}

// With libraryId left unset, this is written as a system class record.
NrbfClassMetadata NrbfSchema::DateTime() {
  NrbfClassMetadata metadata;
  metadata.name = kDateTime;
  AddMember(metadata, kTicks, NrbfMemberType::Primitive(NrbfPrimitiveType::Int64));
  AddMember(metadata, kDateData, NrbfMemberType::Primitive(NrbfPrimitiveType::UInt64));
  return metadata;
}

NrbfClassMetadata NrbfSchema::List(std::string_view elementClass, bool serializable, std::int32_t library,
                                   std::string_view libraryName) {
  NrbfClassMetadata metadata;
  metadata.name = GenericName(serializable ? kSerializableList : kSystemList, elementClass, libraryName);
  if (serializable) {
    metadata.libraryId = library;
  }
  // The backing field is typed as an array of the element class, for example
  // "Vellmora.TimerItem[]".
  std::string arrayName(elementClass);
  arrayName.append("[]");
  // The serializable form yields "List`1+_items", the plain one "_items".
  AddMember(metadata, ListMember(kItems, serializable), NrbfMemberType::Class(std::move(arrayName), library));
  AddMember(metadata, ListMember(kSize, serializable), Int32());
  AddMember(metadata, ListMember(kVersion, serializable), Int32());
  return metadata;
}

}  // namespace Vellmora
