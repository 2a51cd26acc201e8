/*
 * Adds an animator with ready-made states to a popup root or a banner, so the builders need no
 * animation data of their own. The fades act on a canvas group of the same node, which is added
 * when it is not there yet.
 */
#include "content/ui/PopupAnimations.h"

#include "engine/anim/ClipBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "game/lobby/PopupGameReady.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora::content {

engine::Animator* PopupAnimations::AddShowHide(engine::GameObject& root) {
  // An existing group is kept, so a root that already has one does not get a second.
  if (root.GetComponent<engine::CanvasGroup>() == nullptr) root.AddComponent<engine::CanvasGroup>();
  auto* animator = root.AddComponent<engine::Animator>();
  // The frame overshoots to 1.05 at 0.175 seconds and settles at 0.25, while the fade is already
  // complete at 0.15.
  animator->AddState(engine::ClipBuilder(AnimatorPopup::POPUP_SHOW_ANIMATION_NAME)
                         .Smooth()
                         .Scale("Frame", {{0.0f, 0.7f}, {SHOW_SECONDS * 0.7f, 1.05f}, {SHOW_SECONDS, 1.0f}})
                         .Alpha<engine::CanvasGroup>("", {{0.0f, 0.0f}, {SHOW_SECONDS * 0.6f, 1.0f}}));
  // Starts from scale 1 and full alpha, where the show state ends, so there is no jump between
  // them.
  animator->AddState(engine::ClipBuilder(AnimatorPopup::POPUP_HIDE_ANIMATION_NAME)
                         .Scale("Frame", {{0.0f, 1.0f}, {HIDE_SECONDS, 0.8f}})
                         .Alpha<engine::CanvasGroup>("", {{0.0f, 1.0f}, {HIDE_SECONDS, 0.0f}}));
  return animator;
}

engine::Animator* PopupAnimations::AddReadyBanner(engine::GameObject& banner) {
  if (banner.GetComponent<engine::CanvasGroup>() == nullptr) banner.AddComponent<engine::CanvasGroup>();
  auto* animator = banner.AddComponent<engine::Animator>();
  // Both names get the same movement, so either can be played on the banner.
  for (const char* name : {PopupGameReady::READY_ANIMATION_NAME, PopupGameReady::READY_BOSS_ANIMATION_NAME}) {
    // The banner springs up to 1.2, settles at 0.4 seconds, holds until 0.9 and then grows while
    // it fades out.
    animator->AddState(engine::ClipBuilder(name)
                           .Smooth()
                           .Scale("", {{0.0f, 0.0f}, {0.25f, 1.2f}, {0.4f, 1.0f}, {0.9f, 1.0f}, {BANNER_SECONDS, 1.4f}})
                           .Alpha<engine::CanvasGroup>("", {{0.0f, 1.0f}, {0.9f, 1.0f}, {BANNER_SECONDS, 0.0f}}));
  }
  return animator;
}

}  // namespace Vellmora::content
