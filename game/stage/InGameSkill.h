#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/save/SkillManager.h"

namespace engine {
class GameObject;
}

namespace Vellmora {

// One skill button of the HUD. So far the part of its set-up that the stage's
// flow depends on: locking by stage and the one-time unlock effect, which for
// the thunder skill hands the start over to the tutorial. Charging and firing
// come with the skills work.
class InGameSkill : public engine::Behaviour {
 public:
  SkillManager::E_Skill eSkill = SkillManager::E_Skill::NONE;
  engine::Ref<engine::GameObject> goUnlockEffect;

  // Prepares the button for a new stage; true when it started the skill-unlock tutorial.
  bool SetData();
  void CheckSkillGauageFull() {}
  bool isLocked() const { return _bLock; }

 private:
  bool _bLock = false;
};

}  // namespace Vellmora
