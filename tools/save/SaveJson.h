#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/save/nrbf/NrbfResult.h"
#include "tools/save/SaveGraph.h"

namespace Vellmora::savetool {

// A save graph as JSON, in the shape of the reference files' descriptions:
//   MergeAbilityData: type, library, eAbilityType, size, capacity, version,
//     items [{level, row, column, eAbility}] (items null for a null list,
//     which then has no size, capacity or version);
//   SerializableList<TimerItem>: type, library, size, capacity, version,
//     items [{id, remainSeconds, remainSecondsBits}];
//   DateTime: type, ticks, kind, dateData, dateDataHex, iso.
// Abilities go by name ("POWER"), or as a number when the value has none.
//
// Reading is strict, so that a typing slip in a hand-made save is an error
// rather than a silently different file: unknown keys, wrong types, numbers out
// of range and derived fields that disagree (size, remainSeconds and its bits,
// the date-time's four forms) are refused with the field's path
// ("items[3].level: ..."). Derived fields may be left out; so may capacity and
// version (then those of a list that had its items added one by one), an
// item's row and column (-1, not placed) and its eAbility (the list's kind),
// and a date-time's kind (Utc).
class SaveJson {
 public:
  static nlohmann::ordered_json ToJson(const SaveGraph& graph);
  static NrbfResult<SaveGraph> FromJson(const nlohmann::json& document);
  // Parses, then FromJson; a syntax error says at which byte it is.
  static NrbfResult<SaveGraph> Parse(std::string_view text);
  // ToJson in the reference descriptions' layout.
  static std::string Print(const SaveGraph& graph);

  // "POWER" and so on; empty for a value that has no name.
  static std::string AbilityName(std::int32_t value);
};

}  // namespace Vellmora::savetool
