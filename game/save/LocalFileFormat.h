#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/save/MergeAbilityData.h"
#include "game/save/nrbf/NrbfDateTime.h"
#include "game/save/nrbf/NrbfList.h"
#include "game/save/nrbf/NrbfResult.h"
#include "game/save/nrbf/NrbfTimerItem.h"

namespace Vellmora {

// How one stored type goes to and from its file: the name it is filed under
// when the caller gives none (the type's simple name, with the arity suffix for
// a generic type) and its codec. The local stores keep only the types
// specialised here; storing any other type does not compile.
//
// A specialisation provides:
//   static constexpr std::string_view TYPE_NAME;
//   static NrbfResult<std::vector<uint8_t>> Encode(const T&);
//   static NrbfResult<T> Decode(std::span<const uint8_t>);  // malformed input is a failure, never a throw
template <typename T>
struct LocalFileFormat;

template <>
struct LocalFileFormat<MergeAbilityData> {
  static constexpr std::string_view TYPE_NAME = "MergeAbilityData";
  static NrbfResult<std::vector<uint8_t>> Encode(const MergeAbilityData& data_);
  static NrbfResult<MergeAbilityData> Decode(std::span<const uint8_t> bytes_);
};

// The timer service's save time.
template <>
struct LocalFileFormat<NrbfDateTime> {
  static constexpr std::string_view TYPE_NAME = "DateTime";
  static NrbfResult<std::vector<uint8_t>> Encode(const NrbfDateTime& time_);
  static NrbfResult<NrbfDateTime> Decode(std::span<const uint8_t> bytes_);
};

// The timer service's saved countdowns (a SerializableList of TimerItem).
template <>
struct LocalFileFormat<NrbfList<NrbfTimerItem>> {
  static constexpr std::string_view TYPE_NAME = "SerializableList`1";
  static NrbfResult<std::vector<uint8_t>> Encode(const NrbfList<NrbfTimerItem>& list_);
  static NrbfResult<NrbfList<NrbfTimerItem>> Decode(std::span<const uint8_t> bytes_);
};

}  // namespace Vellmora
