/*
 * Shows the current levels of four abilities and stores them in the user info. Setting or emptying
 * an ability updates its picture or text first, then passes through one save step that compares
 * the old level with the new and plays a rise or fall effect. While the _bInit flag is set, that
 * step stores without effects, which lets levels be loaded through the same path silently. The
 * scale of each visual is recorded once, and the pops start from and return to it.
 */
#include "game/merge/MergeResultBall.h"

#include <cstddef>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CommonResource.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"

namespace Vellmora {

namespace {

const engine::Sprite* AbilitySprite(E_Ability eAbility_, int32_t nLevel_) {
  CommonResource* resources = CommonResource::singletonInstance();
  return resources != nullptr ? resources->GetAbilitySprite(eAbility_, nLevel_) : nullptr;
}

// When there is no sprite for the level, the former picture stays.
void ShowSprite(engine::Image* image_, E_Ability eAbility_, int32_t nLevel_) {
  if (image_ == nullptr) return;
  if (const engine::Sprite* sprite = AbilitySprite(eAbility_, nLevel_)) image_->set_sprite(*sprite);
}

// Changes the common trail material itself, so whatever is drawn with it takes the new picture.
void SetTrail(const engine::Sprite* sprite_) {
  CommonResource* resources = CommonResource::singletonInstance();
  if (resources != nullptr && resources->matBallTrail && sprite_ != nullptr) {
    resources->matBallTrail->mainTexture = *sprite_;
  }
}

}  // namespace

void MergeResultBall::Initialize() {
  static constexpr std::array<std::pair<E_Ability, const char*>, 4> kinds = {{
      {E_Ability::POWER, PrefsManager::POWER_LV},
      {E_Ability::SPEED, PrefsManager::SPEED_LV},
      {E_Ability::RATE_OF_FIRE, PrefsManager::RATEOFFIRE_LV},
      {E_Ability::HP, PrefsManager::HP_LV},
  }};
  // A kind with no stored value starts at level 1.
  for (const auto& [kind, key] : kinds) SetAbility(kind, PrefsManager::GetInt(key, 1));
  if (psBadResult) psBadResult->SetActive(false);
  if (psGoodResult) psGoodResult->SetActive(false);
  // The flag falls one frame later, after the levels loaded above have gone through.
  if (gameObject()->activeInHierarchy()) StartRoutine(ClearInit());
  // Recorded only once: a later call could come in the middle of a pop and take the enlarged scale
  // for the normal one.
  if (!_bRecorded) {
    for (E_Ability kind : {E_Ability::POWER, E_Ability::SPEED, E_Ability::RATE_OF_FIRE, E_Ability::HP}) {
      if (engine::Transform* t = Visual(kind))
        _arrOriginalScale[static_cast<std::size_t>(kind)] = t->localScale();
    }
    _bRecorded = true;
  }
}

engine::Routine MergeResultBall::ClearInit() {
  co_await engine::NextFrame{};
  _bInit = false;
}

void MergeResultBall::SetAbility(E_Ability eAbility_, int32_t nLevel_) {
  switch (eAbility_) {
    case E_Ability::POWER:
      ShowSprite(imagePower.get(), eAbility_, nLevel_);
      break;
    case E_Ability::SPEED:
      // Level 0 or below hides the picture and leaves the trail as it was, but the level is still
      // stored at the end.
      if (imageSpeed) imageSpeed->gameObject()->SetActive(nLevel_ > 0);
      if (nLevel_ > 0) {
        ShowSprite(imageSpeed.get(), eAbility_, nLevel_);
        SetTrail(AbilitySprite(eAbility_, nLevel_));
      }
      break;
    case E_Ability::RATE_OF_FIRE:
      if (imageRateOfFire) imageRateOfFire->set_color({1.0f, 1.0f, 1.0f, 1.0f});
      ShowSprite(imageRateOfFire.get(), eAbility_, nLevel_);
      break;
    case E_Ability::HP:
      if (textHP) textHP->set_text(std::to_string(nLevel_));
      break;
    default:
      // Other kinds have nothing to show here and are not stored.
      return;
  }
  SaveAbilityData(eAbility_, nLevel_);
}

// An empty slot counts as level 1, not 0. Emptying one that held level 5 stores 1 over 5, which
// SaveAbilityData treats as a fall.
void MergeResultBall::SetEmpty(E_Ability eAbility_) {
  switch (eAbility_) {
    case E_Ability::POWER:
      ShowSprite(imagePower.get(), eAbility_, 1);
      break;
    case E_Ability::SPEED:
      // SetAbility hides this picture at level 0, so it has to be shown again.
      if (imageSpeed) imageSpeed->gameObject()->SetActive(true);
      ShowSprite(imageSpeed.get(), eAbility_, 1);
      SetTrail(AbilitySprite(eAbility_, 1));
      break;
    case E_Ability::RATE_OF_FIRE:
      // The picture follows the level like the others, so an emptied slot
      // never shows the old item's picture at level 1.
      if (imageRateOfFire) imageRateOfFire->set_color({1.0f, 1.0f, 1.0f, 1.0f});
      ShowSprite(imageRateOfFire.get(), eAbility_, 1);
      break;
    case E_Ability::HP:
      if (textHP) textHP->set_text("1");
      break;
    default:
      return;
  }
  SaveAbilityData(eAbility_, 1);
}

// The old level is read before it is overwritten, since the comparison needs both: 3 to 5 is a
// rise, 5 to 3 a fall, and 4 to 4 plays nothing.
void MergeResultBall::SaveAbilityData(E_Ability eAbility_, int32_t nLevel_) {
  UserInfoManager& user = UserInfoManager::Instance();
  int32_t old = 1;
  switch (eAbility_) {
    case E_Ability::POWER:
      old = user.powerLevel();
      user.set_powerLevel(nLevel_);
      break;
    case E_Ability::SPEED:
      old = user.speedLevel();
      user.set_speedLevel(nLevel_);
      break;
    case E_Ability::RATE_OF_FIRE:
      old = user.rateOfFireLevel();
      user.set_rateOfFireLevel(nLevel_);
      break;
    case E_Ability::HP:
      old = user.hpLevel();
      user.set_hpLevel(nLevel_);
      break;
    default:
      return;
  }
  if (_bInit) return;
  if (old < nLevel_) {
    if (engine::Transform* t = Visual(eAbility_)) {
      // The pop is built from the recorded scale, not the current one, so a rise that interrupts
      // another pop does not add to it.
      const engine::Vector3 original = _arrOriginalScale[static_cast<std::size_t>(eAbility_)];
      engine::Tween::KillAll(t);
      t->SetAsLastSibling();
      t->set_localScale(original * resultScale);
      // InQuart starts slowly: halfway through the time only 1/16 of the way back is covered, so
      // the visual stays large and then snaps to size.
      engine::Tween::Scale(t, original, resultSeconds).SetEase(engine::Ease::InQuart);
    }
    ShowEffect(psGoodResult.get());
    SoundManager::Instance()->sfx()->Play(E_SFX::merge_value_up);
  } else if (nLevel_ < old) {
    ShowEffect(psBadResult.get());
    SoundManager::Instance()->sfx()->Play(E_SFX::merge_value_down);
  }
}

void MergeResultBall::ShowEffect(engine::GameObject* effect_) {
  if (effect_ == nullptr) return;
  effect_->SetActive(true);
  if (gameObject()->activeInHierarchy()) StartRoutine(HideEffects());
}

// Hides both effects, so the routine need not know which one was shown.
engine::Routine MergeResultBall::HideEffects() {
  co_await engine::WaitForSeconds{RESULT_EFFECT_SECONDS};
  if (psBadResult) psBadResult->SetActive(false);
  if (psGoodResult) psGoodResult->SetActive(false);
}

// Null for an unset visual or another kind, and the callers then skip it. Hit points have no
// picture, so their text is what grows.
engine::Transform* MergeResultBall::Visual(E_Ability eAbility_) const {
  switch (eAbility_) {
    case E_Ability::POWER:
      return imagePower ? imagePower->transform() : nullptr;
    case E_Ability::SPEED:
      return imageSpeed ? imageSpeed->transform() : nullptr;
    case E_Ability::RATE_OF_FIRE:
      return imageRateOfFire ? imageRateOfFire->transform() : nullptr;
    case E_Ability::HP:
      return textHP ? textHP->transform() : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace Vellmora
