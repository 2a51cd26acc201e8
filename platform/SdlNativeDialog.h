#pragma once
#include "game/services/NativeDialog.h"

namespace Vellmora {

// SDL's message box over the game window; refuses when there is no window.
// The box is modal: the pressed button's action runs before Show returns.
class SdlNativeDialog : public NativeDialog {
 public:
  bool Show(const std::string& strTitle_, const std::string& strMessage_, const std::vector<std::string>& arrButton_,
            std::function<void(int)> onButton_) override;
};

}  // namespace Vellmora
