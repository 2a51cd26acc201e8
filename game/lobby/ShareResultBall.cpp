/*
 * Dresses the share picture's ball in the sprites of the equipped power, rate-of-fire and speed
 * levels, read from the player's save data.
 */
#include "game/lobby/ShareResultBall.h"

#include "game/framework/CommonResource.h"
#include "game/framework/E_Ability.h"
#include "game/save/UserInfoManager.h"

namespace Vellmora {

namespace {

void ShowSprite(engine::Image* image_, E_Ability eAbility_, int32_t nLevel_) {
  CommonResource* resources = CommonResource::singletonInstance();
  // Level 0 or missing resources leave the sprite as it was; for power and rate of fire the image
  // is not hidden either.
  if (image_ == nullptr || resources == nullptr || nLevel_ <= 0) return;
  if (const engine::Sprite* sprite = resources->GetAbilitySprite(eAbility_, nLevel_))
    image_->set_sprite(*sprite);
}

}  // namespace

void ShareResultBall::SetData() {
  const UserInfoManager& user = UserInfoManager::Instance();
  ShowSprite(imagePower.get(), E_Ability::POWER, user.powerLevel());
  ShowSprite(imageRateOfFire.get(), E_Ability::RATE_OF_FIRE, user.rateOfFireLevel());
  const bool speed = user.speedLevel() > 0;
  if (imageSpeed) imageSpeed->gameObject()->SetActive(speed);
  if (speed) ShowSprite(imageSpeed.get(), E_Ability::SPEED, user.speedLevel());
}

}  // namespace Vellmora
