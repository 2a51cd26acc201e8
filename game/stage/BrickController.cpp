#include "game/stage/BrickController.h"

#include "game/stage/GameManager.h"

namespace Vellmora {

void BrickController::Reset() {
  BrickControllerBase::Reset();
  _nCurrentSpawnCount = 0;
  _nTotalSpawnCount = GameManager::Instance()->GetBrickCount();
}

}  // namespace Vellmora
