#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/AbstractPopup.h"

namespace Vellmora {

// A popup with show and hide animations on its animator (or a one-frame wait
// without one). The input cover holds for the popup animation while they run:
// at once when hiding, after 0.5 s when showing.
class AnimatorPopup : public AbstractPopup {
 public:
  static constexpr const char* POPUP_SHOW_ANIMATION_NAME = "popup_animator_show";
  static constexpr const char* POPUP_HIDE_ANIMATION_NAME = "popup_animator_hide";
  static constexpr float COVER_DELAY_SECONDS = 0.5f;

  engine::Ref<engine::Animator> animatorRoot;  // may be absent

  void Show() override;
  void OnShow() override;
  void Hide() override;
  void OnHide() override;

 private:
  engine::Routine NextFrameRoutine(bool bShow_);
};

}  // namespace Vellmora
