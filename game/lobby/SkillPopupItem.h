#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/save/SkillManager.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Vellmora {

// One row of the skill screen: the skill's level, its effect now, the price
// of the next level, the upgrade and help buttons, and the lock look of a
// skill not yet open.
class SkillPopupItem : public engine::Behaviour {
 public:
  static constexpr const char* ANI_SKILL_UP = "skill_up";

  // Set in the scene.
  engine::Ref<engine::Text> textLevel;
  engine::Ref<engine::Text> textSkillValue;
  engine::Ref<engine::Text> textCoin;
  engine::Ref<engine::Text> textUnlock;
  engine::Ref<engine::Button> buttonUpgrade;
  engine::Ref<engine::Button> buttonQMark;
  engine::Ref<engine::Animator> aniSkillUp;
  engine::Ref<engine::Text> textSkillUp;
  engine::Ref<engine::Text> textSkillUpShadow;
  engine::Ref<engine::GameObject> goLock;

  void SetData(SkillManager::E_Skill eSkill_);
  // Coins for one level: refused for a locked skill, and the goods-lack path when short.
  void OnClickUpgrade();
  void OnClickQMark();
  void HideSKillUpAni();

  void Awake() override;

  SkillManager::E_Skill eSkill() const { return _eSkill; }
  int32_t level() const { return _nLevel; }
  int32_t needCoin() const { return _nNeedCoin; }

 private:
  int32_t _nLevel = 0;
  int32_t _nNeedCoin = 0;
  SkillManager::E_Skill _eSkill = SkillManager::E_Skill::NONE;
};

}  // namespace Vellmora
