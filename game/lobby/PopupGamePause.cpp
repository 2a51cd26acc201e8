/*
 * Adds the auto-skill switch to the resume popup. The switch lives in PrefsManager, so a click
 * writes it there and the check mark is redrawn from the stored value; the skill check and the
 * analytics event wait for OnHide.
 */
#include "game/lobby/PopupGamePause.h"

#include "game/audio/SoundManager.h"
#include "game/save/PrefsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameUI.h"

namespace Vellmora {

void PopupGamePause::VellmoraAwake() {
  PopupGameResume::VellmoraAwake();
  if (buttonAutoSkill) buttonAutoSkill->onClick().AddListener([this] { OnClickAutoSkill(); });
}

void PopupGamePause::Show() {
  PopupGameResume::Show();
  _bClickAutoSkill = false;
  _eType = E_Type::RESUME;
  RefreshAutoSkill();
}

bool PopupGamePause::IsAutoSkill() { return PrefsManager::GetInt(PrefsManager::AUTO_SKILL, 0) == 1; }

void PopupGamePause::OnClickAutoSkill() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  PrefsManager::SetInt(PrefsManager::AUTO_SKILL, IsAutoSkill() ? 0 : 1);
  RefreshAutoSkill();
  // Stays set even if a second click undoes the first: off, on, off still logs one auto_X.
  _bClickAutoSkill = true;
}

void PopupGamePause::RefreshAutoSkill() {
  if (goAutoSkillCheck) goAutoSkillCheck->SetActive(IsAutoSkill());
}

void PopupGamePause::OnHide() {
  PopupGameResume::OnHide();
  Game* game = Game::singletonInstance();
  // Checked after the base OnHide, which has already resumed the game for RESUME.
  if (_eType == E_Type::RESUME && IsAutoSkill() && game != nullptr && game->gameUI) {
    game->gameUI->CheckSkillGauageFull();
  }
  // One event per pause, with the switch as it was left.
  if (_bClickAutoSkill) AnalyticsManager::AnalyticsLogEvent("Game", "auto_skill", IsAutoSkill() ? "auto_O" : "auto_X");
}

}  // namespace Vellmora
