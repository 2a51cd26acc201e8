#pragma once
#include "game/save/LocalManagerBase.h"

namespace Vellmora {

// The store of the merge inventory files and the timer service's saved
// countdowns, in the user's "data" folder.
class LocalDataManager : public LocalManagerBase<LocalDataManager> {
 public:
  static constexpr const char* SUB_FOLDER = "data";

 protected:
  void SetFolderPath() override;
};

}  // namespace Vellmora
