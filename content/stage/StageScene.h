#pragma once
namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Vellmora {
class BrickBossController;
class BrickController;
class EffectManager;
class Game;
class GameUI;
class Player;
}  // namespace Vellmora

namespace Vellmora::content {

// The parts of a built stage screen, as its builder left them.
struct StageScene {
  Game* game = nullptr;
  Player* player = nullptr;
  GameUI* gameUI = nullptr;
  BrickController* brickController = nullptr;
  BrickBossController* brickBossController = nullptr;
  EffectManager* effects = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* ballParent = nullptr;
};

}  // namespace Vellmora::content
