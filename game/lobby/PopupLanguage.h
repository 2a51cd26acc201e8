#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// The language choice of the options menu: English (button 0) or Korean
// (button 1). A choice takes effect at once, every visible label and the
// stage list included, and the popup stays open with its mark moved.
class PopupLanguage : public AnimatorPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::Button> buttonClose;
  std::vector<engine::Ref<engine::Button>> arrButtonLanguage;
  // The selection mark of each button, same order.
  std::vector<engine::Ref<engine::GameObject>> arrImageSelect;

  void VellmoraAwake() override;
  void Show() override;
  void OnClickLanguage(int32_t nIndex_);
  void OnClickClose();

  // The button index of the current language.
  static int32_t SelectedIndex();

 private:
  void RefreshSelect();
};

}  // namespace Vellmora
