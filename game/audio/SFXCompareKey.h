#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/audio/E_SFX.h"

namespace Vellmora {

// Equality and hash of effect keys by their integer value, so that maps keyed
// by an effect need no generic enum hashing. Serves as both the hasher and the
// equality of an unordered map.
struct SFXCompareKey {
  bool operator()(E_SFX x, E_SFX y) const { return x == y; }
  std::size_t operator()(E_SFX obj) const { return std::hash<int32_t>{}(static_cast<int32_t>(obj)); }
};

}  // namespace Vellmora
