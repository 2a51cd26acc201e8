/*
 * Runs the brick field of a boss fight on top of the base class's movement: the boss enters at row
 * 0 and shuffled escort rows follow above it. Reset has to come before Appear, since a boss still
 * referenced from the last stage would make SpawnBrickBoss return early. Two references share the
 * work: _brickBoss is the boss in play and is dropped by Reset, while _brickBossMade keeps the
 * object for the next stage.
 */
#include "game/stage/BrickBossController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/framework/Utility.h"
#include "game/stage/Brick.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

namespace {

// Escorts stand behind the boss, which sits at the field's own depth.
constexpr float ESCORT_Z = 500.0f;

}  // namespace

void BrickBossController::Reset() {
  BrickControllerBase::Reset();
  if (BrickBoss* boss = _brickBoss.get()) boss->Hide();
  _brickBoss = nullptr;
}

void BrickBossController::Appear() {
  // Set before the base call, because the routine started there counts this speed down to 1.
  _nAppearSpeed = GameManager::Instance()->brickBossAppearSpeed;
  BrickControllerBase::Appear();
  SpawnBrickBoss();
  // The first escorts keep one empty row between them and the boss.
  _nSpawnRow = FIRST_ESCORT_ROW;
}

// Comparing the left edges is enough, as BuildColumns makes columns that do not overlap; equal
// edges give 0.
int32_t BrickBossController::SortBrickPosition(MinMaxFloat indexPrev_, MinMaxFloat indexNext_) {
  if (indexPrev_.min < indexNext_.min) return -1;
  return indexPrev_.min > indexNext_.min ? 1 : 0;
}

void BrickBossController::SpawnBrickBoss() {
  if (_brickBoss) return;
  BrickBoss* boss = GetBrickBoss();
  if (boss == nullptr) return;
  _brickBoss = boss;
  // Escort rows shuffle the columns; the boss needs them back in order.
  std::sort(_listBrickPosition.begin(), _listBrickPosition.end(),
            [](const MinMaxFloat& a, const MinMaxFloat& b) { return SortBrickPosition(a, b) < 0; });
  // Five columns give 2.5, cut to index 2, the exact middle; six give index 3, just right of the
  // centre. The x is then random within that column.
  const float x = GetBrickRandomX(static_cast<int32_t>(static_cast<float>(_listBrickPosition.size()) * 0.5f));
  const float hp = static_cast<float>(GameManager::Instance()->GetBossBrickHP());
  boss->Spawn({x, 0.0f, 0.0f}, hp);
}

const engine::Template* BrickBossController::BossTemplate() const {
  if (templateBoss) return &templateBoss;
  const engine::Template& shared = CommonResource::Instance()->templateBrickBoss;
  return shared ? &shared : nullptr;
}

BrickBoss* BrickBossController::GetBrickBoss() {
  if (_brickBossMade) return _brickBossMade.get();
  engine::GameObject* go = nullptr;
  if (const engine::Template* tmpl = BossTemplate()) {
    go = engine::Instantiate(*tmpl, cachedTransform(), false);
  } else {
    // Without a template the dungeon still plays, with a boss that shows nothing.
    go = engine::GameObject::Create("BrickBoss", cachedTransform());
    go->AddComponent<BrickBoss>();
  }
  BrickBoss* boss = go->GetComponent<BrickBoss>();
  if (boss == nullptr) {
    Debug::LogError("BrickBossController: the boss template has no BrickBoss");
    engine::Destroy(go);
    return nullptr;
  }
  _brickBossMade = boss;
  return boss;
}

void BrickBossController::Spawn(int32_t /*n_*/) {
  Utility::ShuffleList(_listBrickPosition);
  const GameManager* gm = GameManager::Instance();
  const int32_t columns = static_cast<int32_t>(_listBrickPosition.size());
  // Capped at the column count because each escort takes the column at its own index, and an index
  // past the end would give x 0.
  const int32_t count =
      std::min(engine::Random::Range(gm->brickCountInRow.min, gm->brickCountInRow.max), columns);
  const float hp = static_cast<float>(GameManager::Instance()->GetBrickHP(Game::E_GameMode::BOSS_DUNGEON));
  const float y = static_cast<float>(_nSpawnRow * GameConfig::BRICK_SPACE);
  for (int32_t k = 0; k < count; ++k) {
    Brick* brick = GetBrickFromPool();
    if (brick == nullptr) {
      Debug::LogError("BrickBossController: no brick left for an escort");
      // The rest of the row is dropped, but the row index still moves on below, so later rows keep
      // their spacing.
      break;
    }
    brick->Spawn({GetBrickRandomX(k), y, ESCORT_Z}, hp, 1);
  }
  ++_nSpawnRow;
}

float BrickBossController::GetPositionYAtTheBottom() {
  // With no escort out this is 1000, so a boss below that height decides the result.
  const float lowest = BrickControllerBase::GetPositionYAtTheBottom();
  // A hidden boss still counts until the next Reset.
  if (BrickBoss* boss = _brickBoss.get()) return std::min(lowest, boss->cachedTransform()->position().y);
  return lowest;
}

}  // namespace Vellmora
