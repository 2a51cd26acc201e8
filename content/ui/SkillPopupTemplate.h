#pragma once
namespace engine {
class GameObject;
}

namespace Vellmora::content {

// The skill screen: a frame with the title ribbon, one row per skill (its
// picture and level, name and effect, the upgrade button with the price, the
// help button, the lock look and the "+n" burst) and the close buttons.
class SkillPopupTemplate {
 public:
  static void Build(engine::GameObject& root);
  // The object name of a skill's row ("SkillRowThunder", ...), for scripts.
  static const char* RowName(int nSkill_);
};

}  // namespace Vellmora::content
