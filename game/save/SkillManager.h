#pragma once
#include <cstdint>

#include "game/framework/Singleton.h"

namespace Vellmora {

// The skills' levels and switches. So far: the skill ids and the stage's stop
// flag; levels, the auto switch and the values come with the skill screen.
class SkillManager : public Singleton<SkillManager> {
 public:
  enum class E_Skill : int32_t { NONE = -1, THUNDER = 0, FIRE_RANDOM = 1, ROCK = 2, STOP = 3 };

  // The stop skill is running; the spawner, bricks and boss hold still meanwhile.
  bool isPlayingStopSkill = false;
};

}  // namespace Vellmora
