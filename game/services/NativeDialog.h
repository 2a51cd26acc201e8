#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// The operating system's alert dialog. Show answers false when no native
// dialog can be shown (no window); the caller then shows its own. None set
// (the default): DialogManager always uses its in-game dialog.
class NativeDialog : public ServiceHook<NativeDialog> {
 public:
  virtual ~NativeDialog() = default;
  // onButton_ gets the index of the pressed button in arrButton_.
  virtual bool Show(const std::string& strTitle_, const std::string& strMessage_,
                    const std::vector<std::string>& arrButton_, std::function<void(int)> onButton_) = 0;
};

}  // namespace Vellmora
