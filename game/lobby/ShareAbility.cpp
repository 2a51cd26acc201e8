/*
 * Fills the share picture's ability list from the levels in the player's save data. SetData reads
 * each level and passes it to two helpers, one for pictures and one for level texts; HP has texts
 * only.
 */
#include "game/lobby/ShareAbility.h"

#include <string>

#include "game/framework/CommonResource.h"
#include "game/framework/E_Ability.h"
#include "game/framework/Utility.h"
#include "game/save/UserInfoManager.h"

namespace Vellmora {

namespace {

// A level without a picture (an empty slot) hides the picture.
void ShowAbility(engine::Image* image_, E_Ability eAbility_, int32_t nLevel_) {
  if (image_ == nullptr) return;
  CommonResource* resources = CommonResource::singletonInstance();
  const engine::Sprite* sprite =
      resources != nullptr && nLevel_ > 0 ? resources->GetAbilitySprite(eAbility_, nLevel_) : nullptr;
  // A level above 0 without a sprite leaves the old picture in place, and the next line still
  // shows it.
  if (sprite != nullptr) image_->set_sprite(*sprite);
  image_->gameObject()->SetActive(nLevel_ > 0);
}

void SetLevel(engine::Text* text_, int32_t nLevel_) {
  // Level 0 is written too, so an empty slot loses its picture but reads LV.0.
  if (text_ != nullptr) text_->set_text(Utility::UseStringBuilder(ShareAbility::LEVEL_FORMAT, nLevel_));
}

}  // namespace

void ShareAbility::SetData() {
  const UserInfoManager& user = UserInfoManager::Instance();
  ShowAbility(imagePower.get(), E_Ability::POWER, user.powerLevel());
  ShowAbility(imageSpeed.get(), E_Ability::SPEED, user.speedLevel());
  ShowAbility(imageFireRate.get(), E_Ability::RATE_OF_FIRE, user.rateOfFireLevel());
  // HP appears twice: level 5 gives "5" here and "LV.5" in textLevelHP.
  if (textHP) textHP->set_text(std::to_string(user.hpLevel()));
  SetLevel(textLevelPower.get(), user.powerLevel());
  SetLevel(textLevelSpeed.get(), user.speedLevel());
  SetLevel(textLevelRateOfFire.get(), user.rateOfFireLevel());
  SetLevel(textLevelHP.get(), user.hpLevel());
}

}  // namespace Vellmora
