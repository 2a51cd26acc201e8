#include "game/lobby/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

TutorialManager* TutorialManager::singletonInstance() { return s_instance.get(); }

TutorialManager* TutorialManager::Instance() {
  if (!s_instance) {
    engine::GameObject* go = engine::GameObject::Create("TutorialManager");
    s_instance = go->AddComponent<TutorialManager>();
    go->SetActive(false);
  }
  return s_instance.get();
}

bool TutorialManager::Check(E_Phase ePhase_) {
  switch (ePhase_) {
    case E_Phase::ROTATE_PLAYER:
      if (PrefsManager::GetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 0) != 0) return false;
      Instance()->Show(ePhase_);
      return true;
    case E_Phase::MERGE_CLICK:
      if (UserInfoManager::Instance().currentStage() != 2 ||
          PrefsManager::GetInt(PrefsManager::TUTORIAL_DRAG_MERGE_SLOT, 0) != 0) {
        return false;
      }
      Instance()->Show(ePhase_);
      return true;
    case E_Phase::SKILL_LEVEL_UP: {
      const SkillValue* thunder = GameManager::Instance()->GetSkillValue(SkillManager::E_Skill::THUNDER);
      if (thunder == nullptr || UserInfoManager::Instance().currentStage() != thunder->unlockStage + 1 ||
          PrefsManager::GetInt(PrefsManager::SKILL_LEVELUP, 0) != 0) {
        return false;
      }
      Instance()->Show(ePhase_);
      return true;
    }
    case E_Phase::UNLOCK_SKILL: {
      const SkillValue* thunder = GameManager::Instance()->GetSkillValue(SkillManager::E_Skill::THUNDER);
      if (thunder == nullptr) return false;
      return UserInfoManager::Instance().currentStage() == thunder->unlockStage &&
             PrefsManager::GetInt(PrefsManager::UNLOCK_ANI_STAGE, 0) != thunder->unlockStage;
    }
    default:
      return false;
  }
}

void TutorialManager::Show(E_Phase ePhase_) {
  gameObject()->SetActive(true);
  _bPlaying = true;
  _ePhase = ePhase_;
  if (ePhase_ == E_Phase::ROTATE_PLAYER) PrefsManager::SetInt(PrefsManager::TUTORIAL_ROTATE_PLAYER, 1);
  if (ePhase_ == E_Phase::SKILL_LEVEL_UP) PrefsManager::SetInt(PrefsManager::SKILL_LEVELUP, 1);
}

void TutorialManager::OnClickButton(int32_t nIndex) {
  _bPlaying = false;
  gameObject()->SetActive(false);
  _ePhase = E_Phase::NONE;
  switch (static_cast<E_Phase>(nIndex)) {
    case E_Phase::ROTATE_PLAYER:
      Game::Instance()->StartGame();
      break;
    case E_Phase::UNLOCK_SKILL:
      Show(E_Phase::AUTO_SKILL);
      break;
    case E_Phase::AUTO_SKILL:
      Game::Instance()->ShowReadyPopup();
      break;
    default:
      break;
  }
}

}  // namespace Vellmora
