#include "game/save/SkillManager.h"

#include <string>

#include "game/framework/Debug.h"
#include "game/save/PrefsManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

const char* SkillManager::LevelKey(E_Skill eSkill_) {
  switch (eSkill_) {
    case E_Skill::THUNDER:
      return PrefsManager::SKILL1_LEVEL;
    case E_Skill::FIRE_RANDOM:
      return PrefsManager::SKILL2_LEVEL;
    case E_Skill::ROCK:
      return PrefsManager::SKILL3_LEVEL;
    case E_Skill::STOP:
      return PrefsManager::SKILL4_LEVEL;
    default:
      return nullptr;
  }
}

void SkillManager::Initialize() {
  set_isAutoSkill(PrefsManager::GetInt(PrefsManager::AUTO_SKILL, 1) == 1);
  isPlayingStopSkill = false;
}

void SkillManager::set_isAutoSkill(bool value) {
  _bAutoSkill = value;
  PrefsManager::SetInt(PrefsManager::AUTO_SKILL, value ? 1 : 0);
}

// Read from the store each time: it is the only copy until the level list exists.
int32_t SkillManager::GetLevel(E_Skill eSkill_) const {
  const char* key = LevelKey(eSkill_);
  if (key == nullptr) {
    Debug::LogError("SkillManager: no skill " + std::to_string(static_cast<int32_t>(eSkill_)));
    return 0;
  }
  return PrefsManager::GetInt(key, GameConfig::DEFAULT_SKILL_LEVEL);
}

int32_t SkillManager::GetSkillLevelUpCoin(E_Skill eSkill_) const {
  const GameManager* gm = GameManager::Instance();
  return gm->skillInitCoin + gm->skillIncreaseCoin * (GetLevel(eSkill_) - 1);
}

bool SkillManager::IsUnlock(E_Skill eSkill_) const {
  const SkillValue* value = GameManager::Instance()->GetSkillValue(eSkill_);
  return value != nullptr && UserInfoManager::Instance().playStage() >= value->unlockStage;
}

}  // namespace Vellmora
