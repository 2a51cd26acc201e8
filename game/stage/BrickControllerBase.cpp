#include "game/stage/BrickControllerBase.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

void BrickControllerBase::Reset() {
  _nCurrentPoolIndex = 0;
  _nSpawnRow = 0;
  _nAccruePosition = 0.0f;
  cachedTransform()->set_localPosition({0.0f, GameConfig::HALF_DESIRED_HEIGHT, GameConfig::BRICK_INIT_Z});
  const GameManager* gm = GameManager::Instance();
  _nMoveSpeed = gm->brickMoveSpeed;
  if (Game::Instance()->isBossDungeon()) _nMoveSpeed *= gm->brickBossMoveSpeedMultiple;
}

void BrickControllerBase::Continue() { StartRoutine(ContinueRoutine()); }

engine::Routine BrickControllerBase::ContinueRoutine() {
  engine::Transform* t = cachedTransform();
  engine::Vector3 from = t->localPosition();
  engine::Vector3 to{from.x, from.y + CONTINUE_PUSH_BACK, from.z};
  float elapsed = 0.0f;
  while (elapsed < CONTINUE_SECONDS) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    float k = std::min(elapsed / CONTINUE_SECONDS, 1.0f);
    float eased = 1.0f - (1.0f - k) * (1.0f - k);
    t->set_localPosition(engine::Vector3::Lerp(from, to, eased));
  }
  Game::Instance()->set_eState(Game::E_State::PLAYING);
}

}  // namespace Vellmora
