#pragma once
#include <cstdint>

#include "game/stage/Brick.h"
#include "game/stage/BrickControllerBase.h"

namespace Vellmora {

// The spawner of normal stages: each new row gets a random number of bricks in
// random columns until the stage's brick count is used up.
class BrickController : public BrickControllerBase {
 public:
  static constexpr int32_t FIRST_ROWS = 3;

  void Reset() override;
  void Appear() override;
  void Spawn(int32_t n_) override;
  void SpawnBrick(Brick::E_Type eType_, float nRandomX);

  int32_t currentSpawnCount() const { return _nCurrentSpawnCount; }
  int32_t totalSpawnCount() const { return _nTotalSpawnCount; }

 private:
  int32_t RowCount() const;

  int32_t _nCurrentSpawnCount = 0;
  int32_t _nTotalSpawnCount = 0;
};

}  // namespace Vellmora
