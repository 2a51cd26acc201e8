#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/lobby/PopupGameResume.h"

namespace Vellmora {

// A normal stage's failure popup: continue for coins (its resume button),
// continue once per attempt by a rewarded advert, retry or go home (also the
// back key). Shows the currency bar over itself while open.
class PopupGameFail : public PopupGameResume {
 public:
  static constexpr int32_t CONTINUE_AD_PLACEMENT = 1;
  static constexpr float CONTINUE_AD_USED_ALPHA = 0.3f;

  engine::Ref<engine::Button> buttonContinueAD;
  engine::Ref<engine::CanvasGroup> groupContinueAD;
  engine::Ref<engine::Text> textCoinPrice;

  void VellmoraAwake() override;
  void Show() override;
  void Hide() override;
  void OnHide() override;
  void OnClickX() override;
  void OnClickResume() override;
  void OnClickContinueAD();
};

}  // namespace Vellmora
