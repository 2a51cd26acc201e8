#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/nrbf/NrbfDateTime.h"
#include "game/save/nrbf/NrbfResult.h"

namespace Vellmora::savetool {

// A stored date-time as text, the way the platform's round-trip format shows
// it: "2026-12-22T23:04:05.6780000Z", seven digits of fraction, "Z" for a
// UTC time and no zone for the other kinds (the zone of a local time is not
// in the file).
class DateTimeText {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

  static std::string Iso(const NrbfDateTime& time);
  // The ticks of "YYYY-MM-DDTHH:MM:SS", with up to seven fraction digits and
  // an optional "Z" (which says nothing about the kind here).
  static NrbfResult<std::int64_t> ParseIso(std::string_view text);
};

}  // namespace Vellmora::savetool
