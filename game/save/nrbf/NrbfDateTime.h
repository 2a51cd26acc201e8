#pragma once
#include <cstdint>

namespace Vellmora {

// A stored date-time: 100 ns ticks since 0001-01-01 and the kind, which the
// stream packs into the top two bits of dateData.
struct NrbfDateTime {
  enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

  static constexpr std::int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;

  std::int64_t ticks = 0;
  Kind kind = Kind::Utc;

  std::uint64_t dateData() const {
    return static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(kind) << 62);
  }
  bool operator==(const NrbfDateTime&) const = default;
};

}  // namespace Vellmora
