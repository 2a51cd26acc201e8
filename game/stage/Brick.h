#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/stage/BrickBoss.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Vellmora {

// The ordinary brick of both modes: a normal stage's brick of some kind, or an
// escort of the boss wearing the boss's look. Made in blocks by a spawner and
// handed out from its pool.
class Brick : public BrickBoss {
 public:
  // Values are spaced by 100. Only STRONG changes play (its hit points); the
  // others differ in look.
  enum class E_Type : int32_t {
    NORMAL = 0,
    STRONG = 100,
    ZIGZAG_MOVE = 200,
    TANKER = 300,
    WALL_CLIMBING = 400,
    SPEED_UP = 500,
    SHIELD = 600,
    CLOAKING = 700,
    PALM_BLAST = 800,
    HEAL = 900,
    VEHICLE = 1000,
    SPAWN_AFTER_DIE = 1100,
    HOLD_ON = 1200,
    CLOSED_SPACE = 1300,
    SPAWN_IDLE = 1400,
  };

  // Parent of the figure's renderers; ordinary bricks and escorts scale it differently.
  engine::Ref<engine::Transform> transSpriteRoot;
  // Loops the walking figure; each spawn starts it at its own phase. May be null.
  engine::Ref<engine::Animator> aniWalk;

  static constexpr const char* ANI_WALK = "brick_walk";

  // An ordinary brick of a normal stage; vec_ is its place inside the field.
  void Spawn(E_Type eType_, engine::Vector3 vec_, float nHP_, int32_t nLevel_);
  // An escort of the boss.
  void Spawn(engine::Vector3 vec_, float nHP_, int32_t nLevel_);

  void ShowMergeObject() override;
  void ShowExplodeEffect() override;
  void DoUpdate() override {}
  void AttackPlayer() override;
  bool CheckGameClear() override;

  void FixedUpdate() override;

  E_Type eType() const { return _eType; }
  engine::Color color() const { return _color; }

  // Nearest integer with an exact half going to the even neighbour.
  static float RoundHalfToEven(float value_);

 private:
  void ApplyKind(float nHP_);
  void PlaceFigure(engine::Vector3 scale_, float nY_);
  void StartWalk();

  engine::Color _color = engine::Color::white();
  E_Type _eType = E_Type::NORMAL;
};

}  // namespace Vellmora
