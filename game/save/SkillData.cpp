/*
 * Reads a skill's level from the preferences when constructed and writes it back on each LevelUp,
 * so PrefsManager's user id must be set beforehand.
 */
#include "game/save/SkillData.h"

#include <utility>

#include "game/save/PrefsManager.h"
#include "game/stage/GameConfig.h"

namespace Vellmora {

SkillData::SkillData(std::string strKey_) : _strKey(std::move(strKey_)) {
  level = PrefsManager::GetInt(_strKey.c_str(), GameConfig::DEFAULT_SKILL_LEVEL);
}

void SkillData::LevelUp() {
  ++level;
  PrefsManager::SetInt(_strKey.c_str(), level);
}

}  // namespace Vellmora
