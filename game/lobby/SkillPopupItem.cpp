/*
 * Shows one skill's state and sells its next level for coins. SetData must run first: it stores
 * the skill and its price, which both button handlers then rely on. An upgrade checks the lock and
 * the balance, pays, raises the level and calls SetData again, so the row shows the new level and
 * the following price. After that it plays the level-up animation and tells the lobby to check its
 * skills.
 */
#include "game/lobby/SkillPopupItem.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/framework/Utility.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupGoodsLack.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/stage/GameManager.h"
#include "game/ui/AnimationPlayer.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {
void PlayButton() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }

// These strings are sent as the parameter of the "level_up" event, so changing one splits that
// skill's figures in analytics.
const char* SkillName(SkillManager::E_Skill s) {
  switch (s) {
    case SkillManager::E_Skill::THUNDER:
      return "THUNDER";
    case SkillManager::E_Skill::FIRE_RANDOM:
      return "FIRE_RANDOM";
    case SkillManager::E_Skill::ROCK:
      return "ROCK";
    case SkillManager::E_Skill::STOP:
      return "STOP";
    default:
      return "NONE";
  }
}
}  // namespace

void SkillPopupItem::Awake() {
  if (buttonUpgrade) {
    // The Ref is tested on each click, so a row that has been destroyed is not called.
    buttonUpgrade->onClick().AddListener([self = engine::Ref<SkillPopupItem>(this)] {
      if (self) self->OnClickUpgrade();
    });
  }
  if (buttonQMark) {
    buttonQMark->onClick().AddListener([self = engine::Ref<SkillPopupItem>(this)] {
      if (self) self->OnClickQMark();
    });
  }
}

// Can be called again at any time to refresh the row. A skill with no SkillValue keeps its old
// effect and unlock texts, while level, price and lock are still updated.
void SkillPopupItem::SetData(SkillManager::E_Skill eSkill_) {
  _eSkill = eSkill_;
  SkillManager& skills = SkillManager::Instance();
  _nLevel = skills.GetLevel(eSkill_);
  if (textLevel) textLevel->set_text(Utility::UseStringBuilder("LV.{0}", _nLevel));
  const SkillValue* value = GameManager::Instance()->GetSkillValue(eSkill_);
  if (textSkillValue && value != nullptr) {
    textSkillValue->set_text(Utility::UseStringBuilder("{0}\n{1}", value->GetSkillTypeString(),
                                                       SkillManager::GetSkillValueString(eSkill_, _nLevel)));
  }
  // Kept as a field, so OnClickUpgrade charges the same price the player sees.
  _nNeedCoin = skills.GetSkillLevelUpCoin(eSkill_);
  if (textCoin) textCoin->set_text(std::to_string(_nNeedCoin));
  // Stops an animation from an earlier upgrade showing on. It also means OnClickUpgrade has to
  // call SetData before it turns the animation on.
  HideSKillUpAni();
  const bool locked = !skills.IsUnlock(eSkill_);
  if (goLock) goLock->SetActive(locked);
  if (textUnlock && value != nullptr) {
    textUnlock->set_text(
        Utility::UseStringBuilder(Lobby::GetLocalString(StringId::SKILL_LOCKED), value->unlockStage));
  }
}

void SkillPopupItem::OnClickUpgrade() {
  PlayButton();
  SkillManager& skills = SkillManager::Instance();
  // The lock overlay may not cover the button everywhere: the handler decides too.
  if (!skills.IsUnlock(_eSkill)) return;
  // Checked here: taking coins clamps at 0 without a word.
  if (UserInfoManager::Instance().coin() < _nNeedCoin) {
    // Nothing has been taken or levelled at this point.
    PopupGoodsLack::Open(PopupShop::E_Type::COIN);
    return;
  }
  SoundManager::Instance()->sfx()->Play(E_SFX::skill_level_up);
  // Pay before SetData, which overwrites _nNeedCoin with the price of the level after this one.
  TopGoodsUI::Instance()->ConsumeCoin(_nNeedCoin);
  skills.LevelUp(_eSkill);
  SetData(_eSkill);
  if (const SkillValue* value = GameManager::Instance()->GetSkillValue(_eSkill)) {
    // The gain of one level, not the total: a skillValuePerLevelUp of 5 reads "+5". The shadow
    // text gets the same string so the two match.
    const std::string gained = Utility::UseStringBuilder("+{0}", value->skillValuePerLevelUp);
    if (textSkillUp) textSkillUp->set_text(gained);
    if (textSkillUpShadow) textSkillUpShadow->set_text(gained);
  }
  if (engine::Animator* ani = aniSkillUp.get()) {
    // HideSKillUpAni leaves the object inactive, so it is switched on before playing; the callback
    // hides it again at the end.
    ani->gameObject()->SetActive(true);
    AnimationPlayer::PlayMecanim(ani, ANI_SKILL_UP, [self = engine::Ref<SkillPopupItem>(this)] {
      if (self) self->HideSKillUpAni();
    });
  }
  // Called once coins and level have both changed, so the lobby checks against the new values.
  if (Lobby* lobby = Lobby::singletonInstance()) lobby->CheckSkill();
  AnalyticsManager::AnalyticsLogEvent("Lobby", "skill", "level_up");
  // Read after LevelUp, so going from level 3 to 4 logs "4".
  AnalyticsManager::AnalyticsLogEvent("level_up", SkillName(_eSkill),
                                      std::to_string(skills.GetLevel(_eSkill)));
}

void SkillPopupItem::OnClickQMark() {
  PlayButton();
  const SkillValue* value = GameManager::Instance()->GetSkillValue(_eSkill);
  // Without help data or a popup template no popup opens, but the click is still logged.
  if (value != nullptr && PopupManager::HasTemplate(E_Resource::PopupCommon)) {
    if (auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon)) {
      popup->SetType(value->GetHelpString());
    }
  }
  AnalyticsManager::AnalyticsLogEvent("Lobby", "skill", "qmark");
}

void SkillPopupItem::HideSKillUpAni() {
  if (engine::Animator* ani = aniSkillUp.get()) ani->gameObject()->SetActive(false);
}

}  // namespace Vellmora
