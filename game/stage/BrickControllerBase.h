#pragma once
#include <cstdint>

#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

// Owns the moving brick field of a stage. So far: putting the field back at a
// ready and pushing it back up after a continued fail; the pool, columns,
// rows and the advance come with the stage play.
class BrickControllerBase : public TransformBehaviour {
 public:
  static constexpr float CONTINUE_PUSH_BACK = 640.0f;
  static constexpr float CONTINUE_SECONDS = 0.6f;

  virtual void Reset();
  virtual void Appear() {}
  virtual void Spawn(int32_t /*n_*/) {}
  // World y of the lowest live brick; 1000 when there is none.
  virtual float GetPositionYAtTheBottom() { return 1000.0f; }
  // Moves the field up over 0.6 s, then lets the stage play again.
  void Continue();

  float moveSpeed() const { return _nMoveSpeed; }

 protected:
  int32_t _nCurrentPoolIndex = 0;
  int32_t _nSpawnRow = 0;
  float _nAccruePosition = 0.0f;
  float _nMoveSpeed = 0.0f;
};

}  // namespace Vellmora
