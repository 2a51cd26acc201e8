#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/save/SkillManager.h"

namespace engine {
class Animator;
class GameObject;
class LineRenderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Vellmora {

class Ball;
class SkillFireRandom;
class SkillRock;
class SkillThunder;

// The thrower at the bottom of the board. While the stage is played it turns
// towards the player's finger and shows the aiming line with one bounce off a
// side wall; a routine throws one ball along the aim every rate-of-fire
// interval for the whole stage, whatever the input.
class Player : public SingletonForSceneObject<Player> {
 public:
  // The thrower's turn is the aim angle minus playerValue, within +-playerAngle.
  static inline float playerValue = 90.0f;
  static inline float playerAngle = 65.0f;
  static constexpr int BALL_POOL_GROWTH = 30;
  // The aim never drops below this y (of the unit direction): about 76 degrees off straight up.
  static constexpr float MIN_AIM_Y = 0.25f;
  static constexpr float AIM_RAY_LENGTH = 2000.0f;
  static constexpr float REFLECT_OFFSET = 100.0f;
  static constexpr float REFLECT_FREE_LENGTH = 1000.0f;
  static constexpr int WALL_MASK = 1024;
  static constexpr const char* ANI_RATE_OF_FIRE = "rate_of_fire";
  static constexpr std::size_t FIRE_RANDOM_POOL_ROOM = 64;
  // The fire-random fan: x and y of each direction, not normalised.
  static constexpr float FIRE_RANDOM_X = 0.8f;
  static constexpr float FIRE_RANDOM_MIN_Y = 0.5f;

  // Set in the scene.
  engine::Ref<engine::GameObject> trajectories;
  engine::Template templateBall;
  engine::Ref<engine::Transform> fireTransform;
  engine::Ref<engine::Transform> transBallParent;
  engine::Ref<engine::Animator> aniRateOfFire;
  engine::Ref<engine::SpriteRenderer> srRateOfFire;
  engine::Ref<engine::LineRenderer> lineTrajectory;
  engine::Ref<engine::Transform> transReflectCircle;

  void VellmoraAwake() override;
  void Update() override;

  // A new stage or a continue: balls cleared, aim straight up, shooting restarted.
  void Reset();
  void ShowTrajectories();
  // Stops (true) or resumes (false) every ball and physics skill projectile in
  // flight; the rock moves only while the stage is played anyway.
  void Pause(bool b_);
  // The projectile skills; the stop skill is the button's own.
  void UseSkill(SkillManager::E_Skill eSkill_);
  void ShootRockSkill();
  void ShootFireRandomSkill();
  void AddFireRandom(int32_t nCount_);
  void ShootThunderSkill();
  bool isPaused() const { return _bPaused; }

  // World x, y of the fire point at the depth of the balls.
  engine::Vector3 GetFirePosition();
  // A free pooled ball, shown; the pool grows by 30 when every ball is in use.
  Ball* GetBallFromPool();
  void DrawOneLine(engine::Vector3 vecDirection_);
  void DrawRemainderLine(int32_t nLineIndex_, engine::Vector3 vecEnd_);
  void Rotate();

  engine::Vector2 difference() const { return _difference; }
  float rateOfFire() const { return _nRateOfFire; }
  bool dragAvailableArea() const { return _bDragAvailableArea; }
  const std::vector<engine::Ref<Ball>>& ballPool() const { return _listBallPool; }
  // Balls thrown since the last reset.
  int32_t throwCount() const { return _nThrowCount; }
  int32_t ballsInFlight() const;
  SkillRock* skillRock() const;
  SkillThunder* skillThunder() const;
  const std::vector<engine::Ref<SkillFireRandom>>& fireRandomPool() const { return _listSkillFireRandomPool; }

 private:
  engine::Routine ShootRoutine();
  void Shoot();
  void Follow();
  void AimLine();
  void HideBalls();
  void HideSkills();
  template <typename T>
  T* MakeProjectile(const engine::Template& tmpl_, const char* strWhat_);
  engine::Vector3 LinePoint(engine::Vector2 p) const { return {p.x, p.y, _nTrajectoryZ}; }
  engine::Vector2 Position2D();

  engine::Vector2 _difference{0.0f, 1.0f};
  std::vector<engine::Ref<Ball>> _listBallPool;
  engine::Ref<SkillRock> _skillRock;
  engine::Ref<SkillThunder> _skillThunder;
  std::vector<engine::Ref<SkillFireRandom>> _listSkillFireRandomPool;
  float _nTrajectoryZ = 0.0f;
  float _nRateOfFire = 1.0f;
  engine::RoutineHandle _shootRoutine;
  bool _bDragAvailableArea = true;
  bool _bPaused = false;
  bool _bReportedNoTemplate = false;
  int32_t _nThrowCount = 0;
};

}  // namespace Vellmora
