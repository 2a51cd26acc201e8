#pragma once
#include "engine/core/Ref.h"
#include "game/framework/SingletonForSceneObject.h"

namespace engine {
class GameObject;
}

namespace Vellmora {

// The thrower. So far the calls of the stage's state machine: a reset at
// ready and continue, the aiming line, and pausing its projectiles (it has
// none yet); aiming and throwing come with the stage play.
class Player : public SingletonForSceneObject<Player> {
 public:
  // The aiming line's object, set in the scene.
  engine::Ref<engine::GameObject> trajectories;

  void Reset();
  void ShowTrajectories();
  void Pause(bool b_) { _bPaused = b_; }
  bool isPaused() const { return _bPaused; }

 private:
  bool _bPaused = false;
};

}  // namespace Vellmora
