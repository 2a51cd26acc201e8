#pragma once
#include <cstdint>

#include "game/stage/Brick.h"

namespace Vellmora {

// One weighted brick kind of a stage's table.
struct StageBalancingInfo {
  Brick::E_Type eType = Brick::E_Type::NORMAL;
  // The kind's weight; weights need not sum to 100.
  float probability = 0.0f;
  // The most times the kind may be chosen in one play; 0 means no limit.
  int32_t minAppearCount = 0;

  StageBalancingInfo() = default;
  StageBalancingInfo(Brick::E_Type eType_, float probability_, int32_t minAppearCount_)
      : eType(eType_), probability(probability_), minAppearCount(minAppearCount_) {}

  int32_t currentAppearCount() const { return _nCurrentAppearCount; }
  bool IsAvailable() const { return minAppearCount == 0 || _nCurrentAppearCount < minAppearCount; }
  void AddAppearCount() { ++_nCurrentAppearCount; }
  void Reset() { _nCurrentAppearCount = 0; }

 private:
  int32_t _nCurrentAppearCount = 0;
};

}  // namespace Vellmora
