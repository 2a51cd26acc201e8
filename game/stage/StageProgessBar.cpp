#include "game/stage/StageProgessBar.h"

#include "engine/core/GameObject.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

void StageProgessBar::Initialize() {
  if (Game::Instance()->isBossDungeon()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  _nCurrent = 0;
  _nTotal = GameManager::Instance()->GetBrickCount();
}

bool StageProgessBar::AddProgress() {
  if (Game::Instance()->isBossDungeon()) return false;
  ++_nCurrent;
  return _nCurrent >= _nTotal;
}

}  // namespace Vellmora
