/*
 * Draws brick kinds by weight from the table of the stage being played. Initialize has to run
 * before the draws, because it sums the weights that bound the random number and clears the
 * counters that GetBrickType raises.
 */
#include "game/stage/StageGameInfo.h"

#include <string>

#include "engine/core/Random.h"
#include "game/framework/Debug.h"
#include "game/save/UserInfoManager.h"

namespace Vellmora {

StageBalancingInfoPerStage* StageGameInfo::CurrentStage() {
  int stage = UserInfoManager::Instance().playStage();
  if (stage < 1 || static_cast<std::size_t>(stage) > arrStageBalancing.size()) {
    Debug::LogError("StageGameInfo: no brick table for stage " + std::to_string(stage));
    return nullptr;
  }
  return &arrStageBalancing[static_cast<std::size_t>(stage) - 1];
}

void StageGameInfo::Initialize() {
  _nTotalProbability = 0.0f;
  StageBalancingInfoPerStage* table = CurrentStage();
  if (table == nullptr) return;
  for (StageBalancingInfo& info : table->arrBalancingInfo) {
    info.Reset();
    _nTotalProbability += info.probability;
  }
}

Brick::E_Type StageGameInfo::GetBrickType() {
  StageBalancingInfoPerStage* table = CurrentStage();
  if (table == nullptr) return Brick::E_Type::NORMAL;
  float r = engine::Random::Range(0.0f, _nTotalProbability);
  float lower = 0.0f;
  for (StageBalancingInfo& info : table->arrBalancingInfo) {
    float upper = lower + info.probability;
    // Each kind owns the half-open span from lower to upper. With weights 30 and 70, r = 29.9
    // picks the first kind and r = 30 the second; r = 100 matches neither and falls through to
    // NORMAL.
    if (r >= lower && r < upper && info.IsAvailable()) {
      info.AddAppearCount();
      return info.eType;
    }
    lower = upper;
  }
  return Brick::E_Type::NORMAL;
}

}  // namespace Vellmora
