#pragma once
#include <cstdint>

#include "game/framework/Singleton.h"

namespace Vellmora {

// The skills' levels and switches. So far: the skill ids, the stage's stop
// flag, and what the lobby asks (whether a skill is open, the price of its
// next level); the level list, the auto switch and the values come with the
// skill screen.
class SkillManager : public Singleton<SkillManager> {
 public:
  enum class E_Skill : int32_t { NONE = -1, THUNDER = 0, FIRE_RANDOM = 1, ROCK = 2, STOP = 3 };

  // The stop skill is running; the spawner, bricks and boss hold still meanwhile.
  bool isPlayingStopSkill = false;

  // Reads the auto-skill switch (on unless stored off) and writes it back;
  // clears the stop flag. Once at start-up, after the preferences' user id is set.
  void Initialize();
  bool isAutoSkill() const { return _bAutoSkill; }
  void set_isAutoSkill(bool value);

  // The skill's level as stored ("skill1level" ... "skill4level", 1 when never
  // upgraded); 0 (logged) for a value outside the four skills.
  int32_t GetLevel(E_Skill eSkill_) const;
  // skillInitCoin + skillIncreaseCoin x (level - 1).
  int32_t GetSkillLevelUpCoin(E_Skill eSkill_) const;
  // The stage being played (not the furthest reached) has come to the skill's unlock stage.
  bool IsUnlock(E_Skill eSkill_) const;

  // The preference key of the skill's level; null for a value outside the four skills.
  static const char* LevelKey(E_Skill eSkill_);

 private:
  bool _bAutoSkill = true;
};

}  // namespace Vellmora
