#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Vellmora {

// The one component of the restart scene "Reconnect": a frame after it
// starts it loads the root scene "Container" again, whose start-up unloads
// this scene and runs the whole start-up once more.
class Reconnect : public engine::Behaviour {
 public:
  static constexpr const char* SCENE_NAME = "Reconnect";
  static constexpr const char* CONTAINER_SCENE_NAME = "Container";

  void Start() override;

 private:
  engine::Routine LoadContainerRoutine();
};

}  // namespace Vellmora
