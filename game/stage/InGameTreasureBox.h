#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Behaviour.h"
#include "game/framework/E_Ability.h"

namespace Vellmora {

// The box that counts what a stage won. So far the counting; its animation,
// text and burst come with the stage play.
class InGameTreasureBox : public engine::Behaviour {
 public:
  void Awake() override { Initialize(); }
  void Initialize();
  void AddTreasureBox();
  void AddTreasureBox(E_Ability eAbility_, int32_t nLevel_);
  // Level -> count of the merge objects of that ability that arrived.
  const std::map<int32_t, int32_t>& GetAcquireAbility(E_Ability eAbility_);
  int32_t takeTreasure() const { return _nTakeTreasure; }

 private:
  int32_t _nTakeTreasure = 0;
  std::map<E_Ability, std::map<int32_t, int32_t>> _dicAbility;
};

}  // namespace Vellmora
