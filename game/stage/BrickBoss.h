#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/framework/E_Ability.h"
#include "game/framework/TransformBehaviour.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace Vellmora {

struct BossSprite;

// The base of every brick, the boss included: hit points, the carried merge
// object, taking hits and the dead-line test. Its own versions of the five
// virtual steps are the boss's; Brick overrides them for ordinary bricks.
class BrickBoss : public TransformBehaviour {
 public:
  // Set by the brick template.
  engine::Ref<engine::Transform> transGauge;
  engine::Ref<engine::Animator> aniHit;
  engine::Ref<engine::TextMesh> textHP;
  engine::Ref<engine::TextMesh> textHPShadow;
  // Renderer i shows walk sprite i of the current look.
  std::vector<engine::Ref<engine::SpriteRenderer>> arrRendererWalk;
  // Additive copies of the walk renderers that the hit animation flashes; may be empty.
  std::vector<engine::Ref<engine::SpriteRenderer>> arrRendererFlash;

  static constexpr const char* ANI_HIT = "brick_hit";

  // The boss of a boss stage (no merge object, its own dead line).
  void Spawn(engine::Vector3 vec_, float nHP_);
  void SetData(engine::Vector3 vec_, float nHP_, E_Ability eAbility_, int32_t nAbilityLevel_);
  // Damage from a ball, the rock or the thunder.
  void BallHit(int32_t nDamage_);
  void SetSprite(const BossSprite* bossSprite_);
  void ResetSpriteRenderer();
  void WriteHP();
  void ShowCrashEffect();

  virtual void ShowMergeObject();
  virtual void ShowExplodeEffect();
  virtual void DoUpdate();
  virtual void AttackPlayer();
  virtual bool CheckGameClear();

  void Update() override;

  float hp() const { return _nHP; }
  float originalHP() const { return _nOriginalHP; }
  E_Ability ability() const { return _eAbility; }
  int32_t abilityLevel() const { return _nAbilityLevel; }
  float randomSpeed() const { return _nRandomSpeed; }
  float deadLine() const { return _nDeadLine; }
  bool died() const { return _bDied; }
  bool attacked() const { return _bAttacked; }

 protected:
  // The stage is played and the stop skill is not holding the field.
  static bool CanMove();
  void SetWalkColor(engine::Color color_);
  static void ShowSprite(engine::SpriteRenderer* renderer_, const engine::Sprite& sprite_);

  float _nHP = 0.0f;
  float _nOriginalHP = 0.0f;
  E_Ability _eAbility = E_Ability::NONE;
  int32_t _nAbilityLevel = 0;
  float _nRandomSpeed = 0.0f;
  float _nDeadLine = 0.0f;
  bool _bDied = false;
  bool _bAttacked = false;
  float _nMoveSpeed = 0.0f;

 private:
  // Runs on the framework's routine host, so it outlives the hidden boss.
  static engine::Routine RewardRoutine(engine::Ref<BrickBoss> boss_, engine::Vector3 vecFrom_);
};

}  // namespace Vellmora
