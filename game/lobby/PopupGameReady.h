#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// Before play: the stage badge, then the "are you ready" banner; the popup
// hides itself when the banner is done, and its hide delegate starts the stage.
// The back key does nothing here.
class PopupGameReady : public AnimatorPopup {
 public:
  static constexpr const char* READY_ANIMATION_NAME = "are_you_ready";
  static constexpr const char* READY_BOSS_ANIMATION_NAME = "are_you_ready_boss";

  // Set in the scene: the stage badge (normal or boss look and the number) and the banner.
  engine::Ref<engine::GameObject> goStageNormal;
  engine::Ref<engine::GameObject> goStageBoss;
  engine::Ref<engine::Text> textStage;
  engine::Ref<engine::Animator> aniReady;

  void VellmoraAwake() override;
  void Show() override;
  void OnShow() override;

 protected:
  static bool IsBossDungeon();
  void SetStageIcon();
};

}  // namespace Vellmora
