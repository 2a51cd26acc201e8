/*
 * Gives the thrown ball its look: the power picture is checked each time the ball is shown, and
 * the picture turns with the direction that BallBase::Update passes in.
 */
#include "game/stage/Ball.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/CommonResource.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

void Ball::VellmoraAwake() {
  BallBase::VellmoraAwake();
  cachedTransform()->set_localScale({GameConfig::BALL_SCALE, GameConfig::BALL_SCALE, GameConfig::BALL_SCALE});
}

void Ball::SetAtShow() {
  engine::SpriteRenderer* sr = srPower.get();
  if (sr == nullptr) return;
  const int32_t level = UserInfoManager::Instance().powerLevel();
  // The level rarely changes during a stage; skip the sprite copy when it has not.
  if (level == _nShownPowerLevel) return;
  // Remembered even if no sprite is found, so a missing picture is not looked up again until the
  // level changes.
  _nShownPowerLevel = level;
  if (const engine::Sprite* sprite = CommonResource::Instance()->GetAbilitySprite(E_Ability::POWER, level)) {
    sr->set_sprite(*sprite);
  }
}

void Ball::SetRotate(engine::Vector2 vec_) {
  if (engine::Transform* t = transBall.get()) {
    // atan2 gives radians and 57.29578 turns them into degrees: straight up (0, 1) gives 90.
    t->set_localEulerAngles({0.0f, 0.0f, std::atan2(vec_.y, vec_.x) * 57.29578f});
  }
}

}  // namespace Vellmora
