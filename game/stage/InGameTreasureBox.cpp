#include "game/stage/InGameTreasureBox.h"

namespace Vellmora {

void InGameTreasureBox::Initialize() {
  _nTakeTreasure = 0;
  for (E_Ability a : {E_Ability::POWER, E_Ability::SPEED, E_Ability::RATE_OF_FIRE, E_Ability::HP}) _dicAbility[a].clear();
}

void InGameTreasureBox::AddTreasureBox() { ++_nTakeTreasure; }

void InGameTreasureBox::AddTreasureBox(E_Ability eAbility_, int32_t nLevel_) {
  AddTreasureBox();
  ++_dicAbility[eAbility_][nLevel_];
}

const std::map<int32_t, int32_t>& InGameTreasureBox::GetAcquireAbility(E_Ability eAbility_) {
  return _dicAbility[eAbility_];
}

}  // namespace Vellmora
