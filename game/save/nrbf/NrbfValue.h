#pragma once
#include <bit>
#include <cstdint>

#include "game/save/nrbf/NrbfConstants.h"

namespace Vellmora {

// One member value as read from a stream: null, a primitive, or an object
// (referenced or written inline; either way known by its object id).
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Object };

  Kind kind = Kind::Null;
  NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;  // Primitive only
  std::uint64_t bits = 0;                                      // Primitive: raw value, zero-extended
  std::int32_t objectId = 0;                                   // Object only

  bool Is(NrbfPrimitiveType type) const { return kind == Kind::Primitive && primitiveType == type; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
  std::uint64_t AsUInt64() const { return bits; }
  float AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
};

}  // namespace Vellmora
