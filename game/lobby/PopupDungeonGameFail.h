#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// The boss dungeon's failure popup, and the base of the pause and normal
// failure popups: _eType says what happens once the hide animation is done.
// Show sets the type the back key gets (here: retry).
class PopupDungeonGameFail : public AnimatorPopup {
 public:
  enum class E_Type : int32_t { RESUME = 0, RETRY = 1, HOME = 2 };

  engine::Ref<engine::Button> buttonX;
  engine::Ref<engine::Button> buttonRetry;
  engine::Ref<engine::Button> buttonHome;

  void VellmoraAwake() override;
  void Show() override;
  void OnHide() override;
  virtual void OnClickX();
  void OnClick(E_Type eType_);

  E_Type eType() const { return _eType; }
  bool isContinue() const { return _bContinue; }

 protected:
  E_Type _eType = E_Type::RETRY;
  bool _bContinue = false;
};

}  // namespace Vellmora
