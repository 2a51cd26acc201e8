#pragma once
#include "game/save/LocalManagerBase.h"

namespace Vellmora {

// A second store in the user's "packet" folder. It is set up and reset with
// the data store, but nothing is written into it.
class LocalPacketManager : public LocalManagerBase<LocalPacketManager> {
 public:
  static constexpr const char* SUB_FOLDER = "packet";

 protected:
  void SetFolderPath() override;
};

}  // namespace Vellmora
