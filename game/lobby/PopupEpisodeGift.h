#pragma once
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/AbstractPopup.h"

namespace Vellmora {

// The gift of a completed episode, shown on the way home from the clear of
// its last stage: a number of jewels fly to the currency bar when its
// animation ends, and it closes itself 2 s later. The back key does nothing.
//
// The gift is recorded as due ("episode_gift_due") as soon as it shows and
// cleared only when the jewels are paid, so a game closed before the
// animation ends shows the gift again at its next start (ShowDue).
class PopupEpisodeGift : public AbstractPopup {
 public:
  static constexpr const char* ANIMATION_NAME = "episode_gift";
  static constexpr const char* DUE_KEY = "episode_gift_due";
  static constexpr float CLOSE_SECONDS = 2.0f;

  // Set in the scene.
  engine::Ref<engine::Animator> aniGift;
  engine::Ref<engine::Text> textCount;
  engine::Ref<engine::Transform> transIcon;

  void VellmoraAwake() override;
  void Show() override;
  void AndroidBackButton() override {}

  // Shows the gift again when one was earned and not paid; whether it did.
  static bool ShowDue();
  static bool isDue();
  bool isPaid() const { return _bPaid; }

 private:
  engine::Routine PlayRoutine();
  void Pay();

  bool _bPaid = false;
};

}  // namespace Vellmora
