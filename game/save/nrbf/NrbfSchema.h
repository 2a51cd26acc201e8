#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/nrbf/NrbfClassMetadata.h"

namespace Vellmora {

// Names and member layouts of the classes in our save graphs, as a standard
// BinaryFormatter describes them. Shared by the writer (to emit them) and the
// reader (to check what it finds against them).
class NrbfSchema {
 public:
  static constexpr std::string_view kLibraryName =
      "Fennrick, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  static constexpr std::string_view kMergeAbilityData = "Vellmora.MergeAbilityData";
  static constexpr std::string_view kMergeObjectData = "Vellmora.MergeObjectData";
  static constexpr std::string_view kAbility = "Vellmora.E_Ability";
  static constexpr std::string_view kTimerItem = "Vellmora.TimerItem";
  static constexpr std::string_view kSystemList = "System.Collections.Generic.List`1";
  static constexpr std::string_view kSerializableList = "Vellmora.SerializableList`1";
  static constexpr std::string_view kDateTime = "System.DateTime";

  static constexpr std::string_view kMergeObjectDataList = "mergeObjectDataList";
  static constexpr std::string_view kAbilityType = "eAbilityType";
  static constexpr std::string_view kLevel = "level";
  static constexpr std::string_view kRow = "row";
  static constexpr std::string_view kColumn = "column";
  static constexpr std::string_view kItemAbility = "eAbility";
  static constexpr std::string_view kEnumValue = "value__";
  static constexpr std::string_view kId = "id";
  static constexpr std::string_view kRemainSeconds = "remainSeconds";
  static constexpr std::string_view kTicks = "ticks";
  static constexpr std::string_view kDateData = "dateData";
  static constexpr std::string_view kItems = "_items";
  static constexpr std::string_view kSize = "_size";
  static constexpr std::string_view kVersion = "_version";
  // A subclass of the list inherits its fields under the base class's name.
  static constexpr std::string_view kInheritedListPrefix = "List`1+";

  // "Generic[[Argument, Library]]", the way the platform names a generic instance.
  static std::string GenericName(std::string_view generic, std::string_view argument, std::string_view library);
  // Equal type names, where the library named inside generic brackets may differ:
  // it is the writer's module name and does not change the layout.
  static bool SameTypeName(std::string_view expected, std::string_view actual);

  static NrbfClassMetadata MergeAbilityData(std::int32_t library, std::string_view libraryName);
  static NrbfClassMetadata MergeObjectData(std::int32_t library);
  static NrbfClassMetadata Ability(std::int32_t library);
  static NrbfClassMetadata TimerItem(std::int32_t library);
  static NrbfClassMetadata DateTime();
  // List`1 of the element class (system class, plain field names), or a
  // SerializableList`1 of it (class of our library, inherited field names).
  static NrbfClassMetadata List(std::string_view elementClass, bool serializable, std::int32_t library,
                                std::string_view libraryName);

 private:
  // A list field's name, with or without the inherited-field prefix.
  static std::string ListMember(std::string_view member, bool inherited);
};

}  // namespace Vellmora
