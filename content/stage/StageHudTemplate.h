#pragma once
namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Vellmora {
class GameUI;
}

namespace Vellmora::content {

// The stage HUD on a canvas that shares the world camera's units (so flights
// can aim at the treasure box in world space): the top band with the pause
// button, the progress bar between the two stage badges and the treasure box,
// and the thrower's hit-point bar at the bottom between the four skill buttons.
class StageHudTemplate {
 public:
  static GameUI* Build(engine::Transform* parent, engine::Camera* camera);
};

}  // namespace Vellmora::content
