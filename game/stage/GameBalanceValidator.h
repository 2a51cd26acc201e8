#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/stage/GameBalance.h"

namespace Vellmora {

// The rules a set of balancing numbers must keep for the formulas and the
// stage to behave: ranges in order, non-negative weights and prices, a stage
// table for every playable normal stage, a boss record for every boss stage,
// exactly one record per skill, a kind record for every kind a table can
// choose, the shop's fixed row counts, and formulas (hit points, brick count,
// clear coins) that stay within 32-bit ints in every stage. Each problem reads
// "<field>: <rule>".
class GameBalanceValidator {
 public:
  static std::vector<std::string> Validate(const GameBalance& balance_, int32_t nPlayableStages_);
};

}  // namespace Vellmora
