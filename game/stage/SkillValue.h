/*
 * Keeps one skill's tuning numbers beside the string table ids from which its two getters fetch
 * the type and help texts when asked.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/save/SkillManager.h"

namespace Vellmora {

// The balancing of one skill.
struct SkillValue {
  SkillManager::E_Skill eSkill = SkillManager::E_Skill::NONE;
  float fillSeconds = 0.0f;
  float initSkillValue = 0.0f;
  float skillValuePerLevelUp = 0.0f;
  int32_t unlockStage = 1;
  int32_t typeStringTableID = 0;
  int32_t helpStringTableID = 0;

  std::string GetSkillTypeString() const;
  std::string GetHelpString() const;
};

}  // namespace Vellmora
