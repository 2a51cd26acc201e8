/*
 * Translates between brick kinds and their names by searching one shared table, so both directions
 * stay in agreement.
 */
#include "game/stage/BrickKindNames.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Vellmora {

namespace {
using E = Brick::E_Type;
// KIND_COUNT has to match the rows here: more rows than that do not compile, while fewer leave
// blank entries at the end.
constexpr std::array<std::pair<std::string_view, E>, BrickKindNames::KIND_COUNT> kKinds{{
    {"NORMAL", E::NORMAL},
    {"STRONG", E::STRONG},
    {"ZIGZAG_MOVE", E::ZIGZAG_MOVE},
    {"TANKER", E::TANKER},
    {"WALL_CLIMBING", E::WALL_CLIMBING},
    {"SPEED_UP", E::SPEED_UP},
    {"SHIELD", E::SHIELD},
    {"CLOAKING", E::CLOAKING},
    {"PALM_BLAST", E::PALM_BLAST},
    {"HEAL", E::HEAL},
    {"VEHICLE", E::VEHICLE},
    {"SPAWN_AFTER_DIE", E::SPAWN_AFTER_DIE},
    {"HOLD_ON", E::HOLD_ON},
    {"CLOSED_SPACE", E::CLOSED_SPACE},
    {"SPAWN_IDLE", E::SPAWN_IDLE},
}};
}  // namespace

// Matches the exact spelling, case included; on failure out keeps the value it had.
bool BrickKindNames::TryParse(std::string_view name, Brick::E_Type& out) {
  for (const auto& [n, kind] : kKinds) {
    if (n == name) {
      out = kind;
      return true;
    }
  }
  return false;
}

std::string BrickKindNames::Name(Brick::E_Type eType_) {
  for (const auto& [n, kind] : kKinds) {
    if (kind == eType_) return std::string(n);
  }
  return std::to_string(static_cast<int32_t>(eType_));
}

// Needs an index from 0 to 14, as the array access does not check it.
Brick::E_Type BrickKindNames::KindAt(int index) { return kKinds[static_cast<std::size_t>(index)].second; }

}  // namespace Vellmora
