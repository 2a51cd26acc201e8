#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/stage/Brick.h"

namespace Vellmora {

// Hash and equality of brick kinds by their integer value, for maps keyed by kind.
struct EnemyCompareKey {
  bool operator()(Brick::E_Type x, Brick::E_Type y) const { return static_cast<int32_t>(x) == static_cast<int32_t>(y); }
  std::size_t operator()(Brick::E_Type obj) const { return std::hash<int32_t>()(static_cast<int32_t>(obj)); }
};

}  // namespace Vellmora
