#include "game/stage/InGameSkill.h"

#include "engine/core/GameObject.h"
#include "game/lobby/TutorialManager.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

bool InGameSkill::SetData() {
  SkillManager::Instance().isPlayingStopSkill = false;
  const SkillValue* value = GameManager::Instance()->GetSkillValue(eSkill);
  if (value == nullptr) return false;
  int32_t stage = UserInfoManager::Instance().playStage();
  _bLock = stage < value->unlockStage;
  if (stage == value->unlockStage && PrefsManager::GetInt(PrefsManager::UNLOCK_ANI_STAGE, 0) != value->unlockStage) {
    PrefsManager::SetInt(PrefsManager::UNLOCK_ANI_STAGE, value->unlockStage);
    if (goUnlockEffect) goUnlockEffect->SetActive(true);
    if (eSkill == SkillManager::E_Skill::THUNDER) {
      TutorialManager::Instance()->Show(TutorialManager::E_Phase::UNLOCK_SKILL);
      return true;
    }
    return false;
  }
  if (goUnlockEffect) goUnlockEffect->SetActive(false);
  return false;
}

}  // namespace Vellmora
