#pragma once
#include <cstdint>

#include "game/stage/BrickControllerBase.h"

namespace Vellmora {

// The spawner of normal stages. So far it takes the stage's brick count at a
// ready; the rows come with the stage play.
class BrickController : public BrickControllerBase {
 public:
  void Reset() override;
  int32_t totalSpawnCount() const { return _nTotalSpawnCount; }

 private:
  int32_t _nCurrentSpawnCount = 0;
  int32_t _nTotalSpawnCount = 0;
};

}  // namespace Vellmora
