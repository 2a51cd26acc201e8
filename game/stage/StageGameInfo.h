#pragma once
#include <vector>

#include "game/stage/Brick.h"
#include "game/stage/StageBalancingInfoPerStage.h"

namespace Vellmora {

// Brick-kind weights per normal stage; stage N at index N - 1.
struct StageGameInfo {
  std::vector<StageBalancingInfoPerStage> arrStageBalancing;

  // At every normal stage's ready: clear the kind counters of the stage being
  // played and sum its weights.
  void Initialize();
  // Once per spawned brick: a weighted draw that respects each kind's limit;
  // NORMAL when the drawn kind is used up.
  Brick::E_Type GetBrickType();
  float totalProbability() const { return _nTotalProbability; }

 private:
  StageBalancingInfoPerStage* CurrentStage();
  float _nTotalProbability = 0.0f;
};

}  // namespace Vellmora
