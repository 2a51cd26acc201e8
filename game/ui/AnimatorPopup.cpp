/*
 * Puts an animation between a popup's request to show or hide and its completion. Show and Hide
 * raise the input cover and start the animation; its callback, or NextFrameRoutine without an
 * animator, reaches OnShow or OnHide, which lowers the cover before the base class finishes.
 */
#include "game/ui/AnimatorPopup.h"

#include "engine/core/GameObject.h"
#include "game/lobby/CoverManager.h"
#include "game/ui/AnimationPlayer.h"

namespace Vellmora {

void AnimatorPopup::Show() {
  bNowShow = true;
  gameObject()->SetActive(true);
  CoverManager::Instance()->ShowDelay(CoverManager::E_Type::POPUP_ANIMATION, false, COVER_DELAY_SECONDS);
  if (!animatorRoot) {
    StartRoutine(NextFrameRoutine(true));
    return;
  }
  // The wait does not run on this popup and can outlast it, so the callback holds a Ref and checks
  // it first.
  AnimationPlayer::PlayMecanim(animatorRoot.get(), POPUP_SHOW_ANIMATION_NAME,
                               [self = engine::Ref<AnimatorPopup>(this)] {
                                 if (self) self->OnShow();
                               });
}

void AnimatorPopup::OnShow() {
  CoverManager::Instance()->Hide(CoverManager::E_Type::POPUP_ANIMATION);
  AbstractPopup::OnShow();
}

void AnimatorPopup::Hide() {
  if (IsHide()) return;
  // Cleared when the animation starts, not when it ends, so a second Hide meanwhile returns early
  // and OnHide is not run twice.
  bNowShow = false;
  CoverManager::Instance()->ShowImmediately(CoverManager::E_Type::POPUP_ANIMATION, false);
  if (!animatorRoot) {
    StartRoutine(NextFrameRoutine(false));
    return;
  }
  AnimationPlayer::PlayMecanim(animatorRoot.get(), POPUP_HIDE_ANIMATION_NAME,
                               [self = engine::Ref<AnimatorPopup>(this)] {
                                 if (self) self->OnHide();
                               });
}

void AnimatorPopup::OnHide() {
  CoverManager::Instance()->Hide(CoverManager::E_Type::POPUP_ANIMATION);
  AbstractPopup::OnHide();
}

engine::Routine AnimatorPopup::NextFrameRoutine(bool bShow_) {
  co_await engine::NextFrame{};
  if (bShow_) {
    OnShow();
  } else {
    OnHide();
  }
}

}  // namespace Vellmora
