#pragma once
#include <cstdint>
#include <string>

#include "game/stage/BalanceLoadResult.h"
#include "game/stage/GameBalance.h"

namespace Vellmora {

class GameManager;

// Reads and checks the balancing data file when the root scene is built. A
// file that cannot be read, is not valid, or breaks a rule is refused whole:
// the result names the file, the field and the rule, and nothing is applied,
// so the game can refuse to start instead of misbehaving later.
class GameBalanceLoader {
 public:
  // Relative to the read-only data folder.
  static constexpr const char* FILE_NAME = "balancing/game_manager.json";

  // The path of FILE_NAME in the running game's read-only data folder.
  static std::string DefaultPath();
  // nPlayableStages_: the normal stages a player can reach (episodes x 20).
  static BalanceLoadResult LoadFile(const std::string& path_, int32_t nPlayableStages_, GameBalance& out_);
  static BalanceLoadResult LoadText(const std::string& label_, std::string_view json_, int32_t nPlayableStages_,
                                    GameBalance& out_);
  // The two halves of LoadFile, for a caller that must look at the numbers
  // (say, how many stage tables there are) between reading and checking, so
  // the file is read once. ReadFile fills out_ only when the file reads.
  static BalanceLoadResult ReadFile(const std::string& path_, GameBalance& out_);
  static BalanceLoadResult Check(const std::string& label_, const GameBalance& balance_,
                                 int32_t nPlayableStages_);
  // Loads, checks and only then hands the numbers to the manager.
  static BalanceLoadResult Apply(GameManager& manager_, const std::string& path_, int32_t nPlayableStages_);
};

}  // namespace Vellmora
