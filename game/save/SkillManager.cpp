/*
 * Keeps the skill levels in memory and works out upgrade costs, values and unlocks from
 * GameManager's balancing. Initialize fills the list from the preferences, and LevelUp then
 * changes the cached level and its stored entry together through SkillData. The integer and text
 * forms of a skill's value both build on GetSkillValue, so a change to the formula reaches them
 * all.
 */
#include "game/save/SkillManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/framework/Debug.h"
#include "game/framework/Utility.h"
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
  // Destroys the old records, so pointers handed out earlier by GetSkillData must not be used
  // after this.
  _listSkillData.clear();
  // The order has to match the enum's numbers 0 to 3, because GetSkillData and GetLevel use the
  // enum value as the index.
  for (E_Skill skill : {E_Skill::THUNDER, E_Skill::FIRE_RANDOM, E_Skill::ROCK, E_Skill::STOP}) {
    _listSkillData.emplace_back(LevelKey(skill));
  }
  set_isAutoSkill(PrefsManager::GetInt(PrefsManager::AUTO_SKILL, 1) == 1);
  isPlayingStopSkill = false;
}

void SkillManager::set_isAutoSkill(bool value) {
  _bAutoSkill = value;
  PrefsManager::SetInt(PrefsManager::AUTO_SKILL, value ? 1 : 0);
}

SkillData* SkillManager::GetSkillData(E_Skill eSkill_) {
  const int32_t i = static_cast<int32_t>(eSkill_);
  // NONE is -1, so the sign is checked before the cast to an unsigned index. While the list is
  // empty, the real skills get null too.
  if (i < 0 || i >= static_cast<int32_t>(_listSkillData.size())) return nullptr;
  return &_listSkillData[static_cast<std::size_t>(i)];
}

int32_t SkillManager::GetLevel(E_Skill eSkill_) const {
  const char* key = LevelKey(eSkill_);
  if (key == nullptr) {
    Debug::LogError("SkillManager: no skill " + std::to_string(static_cast<int32_t>(eSkill_)));
    return 0;
  }
  const std::size_t i = static_cast<std::size_t>(eSkill_);
  if (i < _listSkillData.size()) return _listSkillData[i].level;
  // Not loaded yet (tools and tests that skip start-up): the store is the only copy.
  return PrefsManager::GetInt(key, GameConfig::DEFAULT_SKILL_LEVEL);
}

void SkillManager::LevelUp(E_Skill eSkill_) {
  // This also rereads the auto-skill switch and clears the stop flag, not just the levels.
  if (_listSkillData.empty()) Initialize();
  if (SkillData* data = GetSkillData(eSkill_)) {
    data->LevelUp();
  } else {
    Debug::LogError("SkillManager: no skill " + std::to_string(static_cast<int32_t>(eSkill_)));
  }
}

int32_t SkillManager::GetSkillLevelUpCoin(E_Skill eSkill_) const {
  const GameManager* gm = GameManager::Instance();
  // Level 1 costs the plain starting price. With a start of 100 and an increase of 50, going up
  // from level 3 costs 100 + 50 * 2 = 200.
  return gm->skillInitCoin + gm->skillIncreaseCoin * (GetLevel(eSkill_) - 1);
}

bool SkillManager::IsUnlock(E_Skill eSkill_) const {
  const UserInfoManager& user = UserInfoManager::Instance();
  // A stage is never played past the furthest one but through a start-up
  // shortcut (a stage given on the command line, the bare bot), which has not
  // raised the furthest stage.
  return IsUnlockAt(eSkill_, std::max(user.currentStage(), user.playStage()));
}

bool SkillManager::IsUnlockAt(E_Skill eSkill_, int32_t nStage_) {
  const SkillValue* value = GameManager::Instance()->GetSkillValue(eSkill_);
  // A skill without a balancing entry stays locked at every stage.
  return value != nullptr && nStage_ >= value->unlockStage;
}

float SkillManager::GetSkillValue(E_Skill eSkill_, int32_t nCurrentLevel_) {
  const SkillValue* value = GameManager::Instance()->GetSkillValue(eSkill_);
  if (value == nullptr) return 0.0f;
  // With a start of 3 and a step of 0.5, level 4 gives 3 + 3 * 0.5 = 4.5.
  return value->initSkillValue + static_cast<float>(nCurrentLevel_ - 1) * value->skillValuePerLevelUp;
}

int32_t SkillManager::GetSkillValueInt(E_Skill eSkill_) const {
  return GetSkillValueInt(eSkill_, GetLevel(eSkill_));
}

int32_t SkillManager::GetSkillValueInt(E_Skill eSkill_, int32_t nLevel_) {
  // The default rounding mode sends halves to the even neighbour.
  return static_cast<int32_t>(std::lrint(GetSkillValue(eSkill_, nLevel_)));
}

std::string SkillManager::GetSkillValueString(E_Skill eSkill_, int32_t nCurrentLevel_) {
  std::string text = Utility::UseStringBuilder("{0:.##}", GetSkillValue(eSkill_, nCurrentLevel_));
  if (eSkill_ == E_Skill::STOP) text = Utility::UseStringBuilder("{0}s", text);
  return text;
}

}  // namespace Vellmora
