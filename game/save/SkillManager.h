#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/Singleton.h"
#include "game/save/SkillData.h"

namespace Vellmora {

// The skills' levels and switches, and a skill's value at a level from its
// balancing. Levels and the auto switch are stored; the stop flag is not.
class SkillManager : public Singleton<SkillManager> {
 public:
  enum class E_Skill : int32_t { NONE = -1, THUNDER = 0, FIRE_RANDOM = 1, ROCK = 2, STOP = 3 };

  // The stop skill is running; the spawner, bricks and boss hold still meanwhile.
  bool isPlayingStopSkill = false;

  // Loads the levels and the auto-skill switch (on unless stored off, written
  // back at once); clears the stop flag. Once at start-up, after the
  // preferences' user id is set.
  void Initialize();
  bool isAutoSkill() const { return _bAutoSkill; }
  void set_isAutoSkill(bool value);

  // The skill's level as stored ("skill1level" ... "skill4level", 1 when never
  // upgraded); 0 (logged) for a value outside the four skills.
  int32_t GetLevel(E_Skill eSkill_) const;
  // skillInitCoin + skillIncreaseCoin x (level - 1).
  int32_t GetSkillLevelUpCoin(E_Skill eSkill_) const;
  // The player's furthest stage (or the one being played, if further) has come
  // to the skill's unlock stage. One rule for the stage, the skill screen and
  // the lobby; the stage being played alone would be stale or 0 in a boss
  // dungeon and low when an early stage is replayed.
  bool IsUnlock(E_Skill eSkill_) const;
  static bool IsUnlockAt(E_Skill eSkill_, int32_t nStage_);

  // Null for a value outside the four skills.
  SkillData* GetSkillData(E_Skill eSkill_);
  // One level up, stored; the caller has taken the coins.
  void LevelUp(E_Skill eSkill_);

  // initSkillValue + (level - 1) x skillValuePerLevelUp; 0 for an unknown skill.
  static float GetSkillValue(E_Skill eSkill_, int32_t nCurrentLevel_);
  // The value to the nearest integer, a half going to the even one (3.5 gives 4, 2.5 gives 2).
  int32_t GetSkillValueInt(E_Skill eSkill_) const;
  static int32_t GetSkillValueInt(E_Skill eSkill_, int32_t nLevel_);
  // At most two decimals, no trailing zeros, no leading zero (".5"); seconds for the stop skill ("3.5s").
  static std::string GetSkillValueString(E_Skill eSkill_, int32_t nCurrentLevel_);

  // The preference key of the skill's level; null for a value outside the four skills.
  static const char* LevelKey(E_Skill eSkill_);

 private:
  bool _bAutoSkill = true;
  // By skill id; empty until Initialize, when levels are read from the store.
  std::vector<SkillData> _listSkillData;
};

}  // namespace Vellmora
