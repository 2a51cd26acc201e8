#pragma once
#include "engine/core/Vector2.h"
#include "game/save/SkillManager.h"

namespace engine {
class Transform;
}

namespace Vellmora {
class GameUI;
class InGameSkill;
}  // namespace Vellmora

namespace Vellmora::content {

// The HUD's four skill buttons beside the thrower, two on each side: the
// skill's picture in the art set's skill frame, the charge overlay, the value
// label under it, the help button, the lock look with the stage that opens
// the skill, the unlock burst and the ready glow and notice.
class SkillButtonTemplate {
 public:
  static constexpr float SIZE = 92.0f;
  // From the bottom edge of the canvas.
  static constexpr float BUTTON_Y = 112.0f;

  static InGameSkill* Build(engine::Transform* hud, SkillManager::E_Skill eSkill_, engine::Vector2 anchored_);
  // All four in skill order into ui.arrInGameSkill.
  static void BuildAll(GameUI& ui, engine::Transform* hud);
  // The object name of a skill's button ("SkillThunder", ...), for scripts.
  static const char* Name(SkillManager::E_Skill eSkill_);
};

}  // namespace Vellmora::content
