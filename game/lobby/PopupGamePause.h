#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/lobby/PopupGameResume.h"

namespace Vellmora {

// The pause popup: resume, retry, home and the auto-skill switch.
class PopupGamePause : public PopupGameResume {
 public:
  engine::Ref<engine::Button> buttonAutoSkill;
  engine::Ref<engine::GameObject> goAutoSkillCheck;

  void VellmoraAwake() override;
  void Show() override;
  void OnHide() override;
  void OnClickAutoSkill();

  static bool IsAutoSkill();

 private:
  void RefreshAutoSkill();

  bool _bClickAutoSkill = false;
};

}  // namespace Vellmora
