#pragma once
#include <cstdint>
#include <vector>

#include "game/stage/Brick.h"
#include "game/stage/EnemyInfoValue.h"

namespace Vellmora {

// The values of one brick kind. STRONG reads arrValues[0] as its hit-point factor.
struct EnemyInfo {
  Brick::E_Type eType = Brick::E_Type::NORMAL;
  // Kept with the data; the stage does not read it.
  int32_t damage = 0;
  std::vector<EnemyInfoValue> arrValues;
};

}  // namespace Vellmora
