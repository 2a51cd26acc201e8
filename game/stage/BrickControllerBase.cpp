#include "game/stage/BrickControllerBase.h"

#include "engine/anim/Tween.h"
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

void BrickControllerBase::Continue() {
  engine::Transform* t = cachedTransform();
  engine::Tween::LocalMoveY(t, t->localPosition().y + CONTINUE_PUSH_BACK, CONTINUE_SECONDS).OnComplete([] {
    Game::Instance()->set_eState(Game::E_State::PLAYING);
  });
}

}  // namespace Vellmora
