#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/stage/BrickControllerBase.h"
#include "game/stage/MinMaxFloat.h"

namespace Vellmora {

class BrickBoss;

// The spawner of the boss dungeon: one boss in the middle column of row 0 and
// an escort row each time the field has moved one row spacing, for as long as
// the boss lives. The boss object is made once and reused by every dungeon.
class BrickBossController : public BrickControllerBase {
 public:
  // The boss template; when unset, the one of the resource registry.
  engine::Template templateBoss;

  static constexpr int32_t FIRST_ESCORT_ROW = 2;

  void Reset() override;
  void Appear() override;
  // Always one escort row, whatever is asked.
  void Spawn(int32_t n_) override;
  float GetPositionYAtTheBottom() override;

  void SpawnBrickBoss();
  BrickBoss* GetBrickBoss();
  // Orders columns left to right.
  static int32_t SortBrickPosition(MinMaxFloat indexPrev_, MinMaxFloat indexNext_);

  // The boss of the stage being played; null before Appear and after Reset.
  BrickBoss* brickBoss() const { return _brickBoss.get(); }

 private:
  const engine::Template* BossTemplate() const;

  engine::Ref<BrickBoss> _brickBoss;
  engine::Ref<BrickBoss> _brickBossMade;
};

}  // namespace Vellmora
