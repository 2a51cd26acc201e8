/*
 * Runs one skill button of the stage: its cool-down gauge, its ready signals and the firing of the
 * skill. The fill runs backwards, from 1 just after use down to 0 when the skill is ready. SetData
 * prepares the button for a stage, Update drains the fill, and OnFull shows the ready notice,
 * after which the skill fires by itself in auto mode or waits for a tap. ExecuteSkill is the
 * common path for every way of firing and starts the gauge again, at once or, for STOP, when its
 * effect ends.
 */
#include "game/stage/InGameSkill.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"
#include "game/framework/Utility.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/BrickControllerBase.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/Player.h"
#include "game/ui/AnimationPlayer.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {
void SetActive(engine::GameObject* go, bool b) {
  if (go != nullptr) go->SetActive(b);
}
void HideAnimator(engine::Animator* ani) {
  if (ani != nullptr) ani->gameObject()->SetActive(false);
}
}  // namespace

void InGameSkill::Awake() {
  if (buttonSkill) {
    // The listener holds a Ref and tests it before use, so a click that arrives after the button
    // is gone does nothing. The other callbacks here follow the same pattern.
    buttonSkill->onClick().AddListener([self = engine::Ref<InGameSkill>(this)] {
      if (self) self->OnClickSkill();
    });
  }
  if (buttonQMark) {
    buttonQMark->onClick().AddListener([self = engine::Ref<InGameSkill>(this)] {
      if (self) self->OnClickQMark();
    });
  }
}

// Returns true only when it has just started the unlock lesson; GameUI::Reset passes that on. The
// gauge and the shared STOP flag are reset even if the skill has no record, so nothing carries
// over from the previous stage.
bool InGameSkill::SetData() {
  const SkillValue* value = GameManager::Instance()->GetSkillValue(eSkill);
  _nFillSeconds = value != nullptr ? value->fillSeconds : 0.0f;
  ResetDataAndResetStopSkill();
  _nFireCount = 0;
  if (value == nullptr) return false;
  SkillManager& skills = SkillManager::Instance();
  if (textDamage) {
    textDamage->set_text(
        Utility::UseStringBuilder("{0}\n{1}", value->GetSkillTypeString(),
                                  SkillManager::GetSkillValueString(eSkill, skills.GetLevel(eSkill))));
  }
  _bLock = !skills.IsUnlock(eSkill);
  SetActive(goLock.get(), _bLock);
  SetActive(goValue.get(), !_bLock);
  HideAnimator(aniReadyForFire.get());
  HideAnimator(aniReadyForFireNotice.get());
  if (_bLock && textUnlockStage) {
    textUnlockStage->set_text(
        Utility::UseStringBuilder(Lobby::GetLocalString(StringId::SKILL_LOCKED), value->unlockStage));
  }
  const int32_t stage = UserInfoManager::Instance().playStage();
  // The stored stage number makes the unlock effect play once: it is written before the effect is
  // shown, so playing the same stage again finds it equal and takes the path that hides the
  // effect.
  if (stage == value->unlockStage &&
      PrefsManager::GetInt(PrefsManager::UNLOCK_ANI_STAGE, 0) != value->unlockStage) {
    PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, value->unlockStage);
    SetActive(goUnlockEffect.get(), true);
    // The stage waits for the lesson; with lessons off (the bare stage) there is none to wait for.
    if (eSkill == SkillManager::E_Skill::THUNDER && TutorialManager::lessonsOn()) {
      TutorialManager::Instance()->Show(TutorialManager::E_Phase::UNLOCK_SKILL);
      return true;
    }
    return false;
  }
  SetActive(goUnlockEffect.get(), false);
  return false;
}

void InGameSkill::Update() {
  if (_bLock || !Game::IsStagePlaying() || _nFill <= 0.0f) return;
  // Also covers a skill without a record: its _nFillSeconds is 0, so this returns before the
  // division below and the gauge does not fill.
  if (_nCurrentSeconds >= _nFillSeconds) return;
  _nCurrentSeconds += engine::Time::deltaTime();
  // With 10 seconds to fill, 2.5 seconds of play leave a fill of 0.75. OnFull runs once per
  // charge, since a fill of 0 makes the first test return on later frames.
  SetFill(1.0f - _nCurrentSeconds / _nFillSeconds);
  if (_nFill <= 0.0f) OnFull();
}

void InGameSkill::OnFull() {
  SetFill(0.0f);
  if (engine::Animator* ani = aniReadyForFire.get()) {
    ani->gameObject()->SetActive(true);
    AnimationPlayer::PlayMecanim(ani, ANI_READY);
  }
  if (engine::Animator* notice = aniReadyForFireNotice.get()) {
    notice->gameObject()->SetActive(true);
    AnimationPlayer::PlayMecanim(notice, ANI_READY_NOTICE, [self = engine::Ref<InGameSkill>(this)] {
      if (self) self->OnPlayReadyForFireNotice();
    });
  } else {
    // No notice to wait for: the notice's end is now.
    OnPlayReadyForFireNotice();
  }
  // Drops a sound still waiting from an earlier charge before a new one is scheduled.
  StopRoutine(_readySound);
  _readySound = StartRoutine(ReadySoundRoutine());
}

engine::Routine InGameSkill::ReadySoundRoutine() {
  co_await engine::WaitForSeconds{READY_SOUND_DELAY};
  SoundManager::Instance()->sfx()->Play(E_SFX::ready_to_fire_skill);
}

void InGameSkill::OnPlayReadyForFireNotice() {
  HideAnimator(aniReadyForFireNotice.get());
  if (SkillManager::Instance().isAutoSkill()) ExecuteSkill();
}

void InGameSkill::OnClickSkill() {
  // In auto mode taps are ignored, because the end of the notice fires the skill.
  if (_nFill > 0.0f || SkillManager::Instance().isAutoSkill()) return;
  HideAnimator(aniReadyForFireNotice.get());
  ExecuteSkill();
}

// Gives another chance to a skill that became ready while ExecuteSkill refused it; Update does not
// call OnFull again for a gauge that is already full.
void InGameSkill::CheckSkillGauageFull() {
  if (_nFill <= 0.0f) ExecuteSkill();
}

void InGameSkill::ExecuteSkill() {
  // A full gauge stays full until play goes on.
  if (!Game::IsStagePlaying() || _bLock) return;
  SkillManager& skills = SkillManager::Instance();
  if (eSkill == SkillManager::E_Skill::STOP) {
    // STOP keeps its gauge at 0 while its effect runs, so the button still looks ready to the
    // callers. This flag prevents a second start; HideStopSkill clears it and refills the gauge
    // when the effect reports its end.
    if (skills.isPlayingStopSkill) return;
    HideAnimator(aniReadyForFire.get());
    skills.isPlayingStopSkill = true;
    const float seconds = SkillManager::GetSkillValue(eSkill, skills.GetLevel(eSkill));
    BrickControllerBase* field = Game::singletonInstance()->currentBrickController();
    // The effect is placed at the bottom of the brick field, or at height 0 when there is no
    // field.
    const float y = field != nullptr ? field->GetPositionYAtTheBottom() : 0.0f;
    EffectManager::Instance()->SkillStop({0.0f, y, 0.0f}, seconds, [self = engine::Ref<InGameSkill>(this)] {
      if (self) self->HideStopSkill();
    });
  } else {
    HideAnimator(aniReadyForFire.get());
    if (Player* player = Player::singletonInstance()) player->UseSkill(eSkill);
    // The other skills start charging again at once, without waiting for their effect.
    ResetData();
  }
  ++_nFireCount;
  PlaySoundEffect();
}

void InGameSkill::ResetData() {
  SetFill(1.0f);
  _nCurrentSeconds = 0.0f;
}

// The STOP flag lives in SkillManager and is shared by all buttons, so SetData on one button
// clears it for every one.
void InGameSkill::ResetDataAndResetStopSkill() {
  SkillManager::Instance().isPlayingStopSkill = false;
  ResetData();
}

void InGameSkill::HideStopSkill() { ResetDataAndResetStopSkill(); }

void InGameSkill::PlaySoundEffect() {
  E_SFX clip = E_SFX::skill_thunder;
  switch (eSkill) {
    case SkillManager::E_Skill::THUNDER:
      clip = E_SFX::skill_thunder;
      break;
    case SkillManager::E_Skill::FIRE_RANDOM:
      clip = E_SFX::skill_fire_random;
      break;
    case SkillManager::E_Skill::ROCK:
      clip = E_SFX::skill_rock;
      break;
    case SkillManager::E_Skill::STOP:
      clip = E_SFX::skill_stop;
      break;
    default:
      return;
  }
  SoundManager::Instance()->sfx()->Play(clip);
}

void InGameSkill::OnClickQMark() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  const SkillValue* value = GameManager::Instance()->GetSkillValue(eSkill);
  // Tested before the game is paused, so leaving here needs no resume.
  if (value == nullptr || !PopupManager::HasTemplate(E_Resource::PopupCommon)) return;
  // A help tap outside play (the clear wait, a continue) pauses nothing and so resumes nothing.
  _bPausedByHelp = Game::singletonInstance() != nullptr && Game::singletonInstance()->Pause();
  auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
  // Without a popup no close callback will come, so the pause just made is undone here.
  if (popup == nullptr) {
    OnCloseExplainPopup();
    return;
  }
  popup->SetType(value->GetHelpString(), [self = engine::Ref<InGameSkill>(this)] {
    if (self) self->OnCloseExplainPopup();
  });
}

void InGameSkill::OnCloseExplainPopup() {
  if (!_bPausedByHelp) return;
  // Cleared before resuming, so a second close call does not resume a pause that someone else
  // made.
  _bPausedByHelp = false;
  if (Game* game = Game::singletonInstance()) game->Resume();
}

void InGameSkill::SetFill(float nFill_) {
  // The last frame usually overshoots: 10.02 of 10 seconds gives about -0.002, which becomes 0 so
  // the image gets no negative amount.
  _nFill = nFill_ < 0.0f ? 0.0f : nFill_;
  if (engine::Image* image = imageCoolTime.get()) image->set_fillAmount(_nFill);
}

}  // namespace Vellmora
