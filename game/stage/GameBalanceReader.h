#pragma once
#include <string_view>

#include "game/stage/BalanceLoadResult.h"
#include "game/stage/GameBalance.h"

namespace Vellmora {

// Reads the balancing JSON: one member per GameBalance field, named as the
// field; records are objects, lists are arrays, kinds and skills are written
// by name ("STRONG", "THUNDER"). Every member must be present. Only on
// success is `out` filled; a failure names the member's path.
class GameBalanceReader {
 public:
  static BalanceLoadResult Read(std::string_view jsonText, GameBalance& out);
};

}  // namespace Vellmora
