#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "game/save/nrbf/NrbfDateTime.h"
#include "game/save/nrbf/NrbfList.h"
#include "game/save/nrbf/NrbfMergeAbility.h"
#include "game/save/nrbf/NrbfTimerItem.h"

namespace Vellmora::savetool {

// The content of one save file: one of the three graphs the game stores, as
// the game's reader hands it over, plus the library name the stream files its
// classes under (empty for a date-time, which is a system class).
struct SaveGraph {
  enum class Kind { MergeAbility, TimerList, DateTime };
  using Content = std::variant<NrbfMergeAbility, NrbfList<NrbfTimerItem>, NrbfDateTime>;

  Content content;
  std::string library;

  // Variant order follows Kind.
  Kind kind() const { return static_cast<Kind>(content.index()); }

  // The names the JSON form uses for the kinds ("type").
  static std::string_view TypeName(Kind kind) {
    switch (kind) {
      case Kind::MergeAbility:
        return "MergeAbilityData";
      case Kind::TimerList:
        return "SerializableList<TimerItem>";
      case Kind::DateTime:
        return "DateTime";
    }
    return "?";
  }
};

}  // namespace Vellmora::savetool
