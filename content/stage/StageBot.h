#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class SimulatedInput;
}  // namespace engine

namespace Vellmora {
class BrickBoss;
class BrickBossController;
class BrickControllerBase;
}  // namespace Vellmora

namespace Vellmora::content {

// Plays a stage through simulated touches as a player would: one finger held
// on the board, dragged each frame towards the lowest brick (the one closest
// to crossing the dead line), straight up when the board is empty. The finger
// lifts whenever the stage is not being played.
class StageBot : public engine::Behaviour {
 public:
  // How far along the aim the finger rests: always on the board, never on the HUD.
  static constexpr float AIM_REACH = 520.0f;
  // Below this an escort is shot before the boss.
  static constexpr float ESCORT_THREAT_Y = -150.0f;

  engine::SimulatedInput* input = nullptr;

  void Update() override;
  // A bot switched off takes its finger off the board.
  void OnDisable() override;

  // The world point the bot aims at now, or nothing to aim at.
  bool FindTarget(engine::Vector2& target);
  bool fingerDown() const { return _bDown; }

 private:
  void Press(engine::Vector2 world);
  void Lift();
  // The brick on the field's child i, looked up only when that child or its components changed.
  BrickBoss* BrickOn(std::size_t i, engine::GameObject* child);

  // What each child of the field was found to be, by child index.
  struct Known {
    engine::Ref<engine::GameObject> object;
    std::size_t components = 0;
    engine::Ref<BrickBoss> brick;
  };
  std::vector<Known> _listKnown;
  engine::Ref<BrickControllerBase> _knownField;
  engine::Ref<BrickBossController> _knownBosses;

  engine::Vector2 _vecLastScreen{};
  bool _bDown = false;
};

}  // namespace Vellmora::content
