#pragma once
#include <vector>

#include "game/stage/StageBalancingInfo.h"

namespace Vellmora {

// The brick-kind table of one normal stage.
struct StageBalancingInfoPerStage {
  std::vector<StageBalancingInfo> arrBalancingInfo;

  // A fresh table holds one plain kind, so an untouched stage only ever spawns NORMAL.
  StageBalancingInfoPerStage() : arrBalancingInfo{StageBalancingInfo(Brick::E_Type::NORMAL, 99.0f, 0)} {}
};

}  // namespace Vellmora
