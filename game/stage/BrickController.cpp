/*
 * Fills the field of a normal stage from a fixed budget of bricks. Reset loads the budget, Appear
 * places the first rows at once, and the base class then asks for one more row per row spacing
 * travelled, until the count spawned reaches the total.
 */
#include "game/stage/BrickController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/framework/Utility.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

void BrickController::Reset() {
  BrickControllerBase::Reset();
  _nCurrentSpawnCount = 0;
  _nTotalSpawnCount = GameManager::Instance()->GetBrickCount();
}

void BrickController::Appear() {
  _nAppearSpeed = GameManager::Instance()->brickAppearSpeed;
  BrickControllerBase::Appear();
  Spawn(FIRST_ROWS);
}

int32_t BrickController::RowCount() const {
  const GameManager* gm = GameManager::Instance();
  // A full row (max bricks) is possible only with the given chance.
  const int32_t a = engine::Random::Range(0, 100);
  const int32_t upper = a < gm->brickCountInRowMaxPercent ? gm->brickCountInRow.max + 1 : gm->brickCountInRow.max;
  return engine::Random::Range(gm->brickCountInRow.min, upper);
}

void BrickController::Spawn(int32_t n_) {
  if (_nCurrentSpawnCount >= _nTotalSpawnCount) return;
  for (int32_t row = 0; row < n_; ++row) {
    // The last row takes only what is left: with 10 in total, 8 spawned and a draw of 4, it places
    // 2.
    const int32_t placed = std::min(RowCount(), _nTotalSpawnCount - _nCurrentSpawnCount);
    _nCurrentSpawnCount += placed;
    // Shuffling once per row and then reading columns 0, 1, 2 and so on puts no two bricks of a
    // row in the same column.
    Utility::ShuffleList(_listBrickPosition);
    for (int32_t k = 0; k < placed; ++k) {
      const float x = GetBrickRandomX(k);
      SpawnBrick(GameManager::Instance()->stageGameInfo.GetBrickType(), x);
    }
    ++_nSpawnRow;
  }
}

void BrickController::SpawnBrick(Brick::E_Type eType_, float nRandomX) {
  Brick* brick = GetBrickFromPool();
  if (brick == nullptr) return;
  const float y = static_cast<float>(_nSpawnRow * GameConfig::BRICK_SPACE);
  brick->Spawn(eType_, {nRandomX, y, 0.0f}, static_cast<float>(GameManager::Instance()->GetBrickHP(Game::E_GameMode::NORMAL)), 1);
}

}  // namespace Vellmora
