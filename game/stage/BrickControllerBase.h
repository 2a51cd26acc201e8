#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "game/framework/TransformBehaviour.h"
#include "game/stage/MinMaxFloat.h"

namespace Vellmora {

class Brick;

// Owns the moving brick field of a stage: a pool of bricks made in blocks, the
// columns of the board, the field's steady advance (faster while the stage
// enters) and a new row each time the field has moved one row spacing.
// Continuing a failed stage pushes the field back up.
class BrickControllerBase : public TransformBehaviour {
 public:
  static constexpr float CONTINUE_PUSH_BACK = 640.0f;
  static constexpr float CONTINUE_SECONDS = 0.6f;
  static constexpr float APPEAR_SPEED_STEP = 0.05f;
  // GetPositionYAtTheBottom when no brick is out.
  static constexpr float NO_BRICK_Y = 1000.0f;

  BrickControllerBase();

  // The brick template; when unset, the one of the resource registry.
  engine::Template templateBrick;
  // How many bricks are made at a time.
  int32_t BRICK_POOL_CAPACITY;

  void VellmoraAwake() override;
  void FixedUpdate() override;

  virtual void Reset();
  virtual void Appear();
  virtual void Spawn(int32_t /*n_*/) {}
  // World y of the lowest live brick; 1000 when there is none.
  virtual float GetPositionYAtTheBottom();
  // Moves the field up over 0.6 s, then lets the stage play again.
  void Continue();

  Brick* GetBrickFromPool();
  float GetBrickRandomX(int32_t nIndex_);
  void CreateBricks();

  float moveSpeed() const { return _nMoveSpeed; }
  float appearSpeed() const { return _nAppearSpeed; }
  int32_t spawnRow() const { return _nSpawnRow; }
  int32_t currentPoolIndex() const { return _nCurrentPoolIndex; }
  const std::vector<MinMaxFloat>& brickPositions() const { return _listBrickPosition; }
  const std::vector<engine::Ref<Brick>>& brickPool() const { return _listBrickPool; }

 protected:
  engine::Routine AppearRoutine();
  void BuildColumns();
  const engine::Template* BrickTemplate() const;

  float _nAppearSpeed = 1.0f;
  std::vector<MinMaxFloat> _listBrickPosition;
  int32_t _nSpawnRow = 0;
  float _nAccruePosition = 0.0f;
  std::vector<engine::Ref<Brick>> _listBrickPool;
  int32_t _nCurrentPoolIndex = 0;
  float _nMoveSpeed = 0.0f;
};

}  // namespace Vellmora
