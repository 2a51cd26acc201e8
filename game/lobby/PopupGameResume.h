#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/lobby/PopupDungeonGameFail.h"

namespace Vellmora {

// A failure-style popup that can send the player back into play; the close
// button and the back key resume. Never shown by itself.
class PopupGameResume : public PopupDungeonGameFail {
 public:
  engine::Ref<engine::Button> buttonResume;

  void VellmoraAwake() override;
  void Show() override;
  void OnHide() override;
  void OnClickX() override;
  virtual void OnClickResume();
};

}  // namespace Vellmora
