#pragma once
#include <string>
#include <string_view>

#include "game/stage/Brick.h"

namespace Vellmora {

// Brick kinds by their names, as the balancing data writes them.
class BrickKindNames {
 public:
  static bool TryParse(std::string_view name, Brick::E_Type& out);
  // "NORMAL" ... "SPAWN_IDLE"; the number itself for a value that is no kind.
  static std::string Name(Brick::E_Type eType_);
  static constexpr int KIND_COUNT = 15;
  static Brick::E_Type KindAt(int index);
};

}  // namespace Vellmora
