#pragma once

namespace engine {
class GameObject;
}

namespace Vellmora {
class EffectManager;
}

namespace Vellmora::content {

// The effect templates of the stage and the merge board: sparks on a hit,
// bricks bursting into chunks of their colour with a flash, a ring and smoke,
// floating damage numbers, the merge object's gift bubble with its trail, the
// crash at the barricade, the thrower's hurt burst, the boss's ghost, the
// thunder's bolts, the stop skill's frozen band and the flying jewel.
class EffectTemplates {
 public:
  // Sets every template of the manager; call before it wakes (its object inactive).
  static void Bind(EffectManager& manager_);

  static void BallHit(engine::GameObject& root);
  static void ExplodeBrick(engine::GameObject& root);
  static void PlayerDamage(engine::GameObject& root);
  static void BrickCrashWall(engine::GameObject& root);
  static void BossDie(engine::GameObject& root);
  static void MergeSuccess(engine::GameObject& root);
  static void SkillThunder(engine::GameObject& root);
  static void BrickDamage(engine::GameObject& root);
  static void SkillStop(engine::GameObject& root);
  static void MergeObject(engine::GameObject& root);
  static void FlyGoods(engine::GameObject& root);
};

}  // namespace Vellmora::content
