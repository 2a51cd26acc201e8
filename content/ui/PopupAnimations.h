#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace Vellmora::content {

// The animator states of the popups: the show and hide of every animated
// popup (over its "Frame" child and the root's canvas group) and the ready
// banners of the ready and clear preview popups (over a "Banner" child).
class PopupAnimations {
 public:
  static constexpr float SHOW_SECONDS = 0.25f;
  static constexpr float HIDE_SECONDS = 0.2f;
  static constexpr float BANNER_SECONDS = 1.2f;

  static engine::Animator* AddShowHide(engine::GameObject& root);
  static engine::Animator* AddReadyBanner(engine::GameObject& banner);
};

}  // namespace Vellmora::content
