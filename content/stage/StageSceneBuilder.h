#pragma once
#include "content/stage/StageScene.h"
#include "engine/physics/PhysicsSettings.h"

namespace Vellmora::content {

// Assembles the stage screen in the active scene: the camera, the physics
// layers, the board, both brick spawners, the effects, the thrower with its
// balls and the HUD, wired into Game. Needs the balancing numbers and the
// shared pictures in place (the spawner's columns and the ball's picture are
// taken when they wake). The stage starts hidden, as the lobby expects.
class StageSceneBuilder {
 public:
  // effectTemplates false leaves the effects bare (they play and count but
  // show nothing), for measuring what they cost.
  static StageScene Build(bool effectTemplates = true);
  // Names the game's physics layers, sets which of them meet and how the world steps.
  static void SetUpPhysics();
  // How the stage steps its physics, over the world's other settings (its balls
  // are swept bodies).
  static engine::PhysicsSettings SweptPhysics(engine::PhysicsSettings base);
  // The settings that keep Box2D dynamic balls exact on the stage's board, as
  // the stage stepped them before its balls were swept: the benchmarks' raw
  // Box2D board steps with these.
  static engine::PhysicsSettings Physics(engine::PhysicsSettings base);
};

}  // namespace Vellmora::content
