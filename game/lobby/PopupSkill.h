#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

class SkillPopupItem;

// The skill screen: one row per skill in skill order, with the currency bar
// on top while it is open.
class PopupSkill : public AnimatorPopup {
 public:
  engine::Ref<engine::Button> buttonX;
  engine::Ref<engine::Button> buttonClose;
  std::vector<engine::Ref<SkillPopupItem>> arrSkillPopupItem;

  void VellmoraAwake() override;
  void Show() override;
  void Hide() override;
  void OnClickClose();
};

}  // namespace Vellmora
