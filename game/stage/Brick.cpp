/*
 * Runs ordinary bricks and boss escorts from spawn to removal. Either Spawn shows the brick,
 * resets it through the inherited SetData and then sets its look, figure size and walk. While the
 * stage moves, FixedUpdate lowers the brick and keeps its depth in step with its height. It leaves
 * by a fatal hit or at the dead line, both detected in BrickBoss, and either way passes through
 * CheckGameClear, which counts it towards the stage.
 */
#include "game/stage/Brick.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EnemyInfo.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/StageProgessBar.h"

namespace Vellmora {

namespace {

constexpr engine::Vector3 BRICK_FIGURE_SCALE{2.0f, 2.0f, 1.0f};
constexpr float BRICK_FIGURE_Y = 28.0f;
constexpr engine::Vector3 ESCORT_FIGURE_SCALE{0.4f, 0.4f, 1.0f};
constexpr float ESCORT_FIGURE_Y = 17.0f;

}  // namespace

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
float Brick::RoundHalfToEven(float value_) { return static_cast<float>(std::nearbyint(static_cast<double>(value_))); }

void Brick::Spawn(E_Type eType_, engine::Vector3 vec_, float nHP_, int32_t nLevel_) {
  Show();
  _eType = eType_;
  SetData(vec_, nHP_, GameManager::Instance()->GetAbility(), nLevel_);
  _nDeadLine = GameConfig::BRICK_FAIL_DEAD_LINE_Y;
  const EnemySprite* look = CommonResource::Instance()->GetEnemyAnimSprite(eType_);
  SetSprite(look);
  _color = look != nullptr ? look->colorBrick : engine::Color::white();
  ResetSpriteRenderer();
  // Has to come after SetData, which writes the plain hit points that this step replaces for a
  // STRONG brick.
  ApplyKind(nHP_);
  PlaceFigure(BRICK_FIGURE_SCALE, BRICK_FIGURE_Y);
  StartWalk();
}

void Brick::Spawn(engine::Vector3 vec_, float nHP_, int32_t nLevel_) {
  Show();
  SetData(vec_, nHP_, GameManager::Instance()->GetAbility(), nLevel_);
  _color = CommonResource::Instance()->GetBossColor();
  _nDeadLine = GameConfig::BRICK_FAIL_DEAD_LINE_Y;
  SetSprite(CommonResource::Instance()->GetBrickBossSprite(UserInfoManager::Instance().GetBossIndex()));
  ResetSpriteRenderer();
  PlaceFigure(ESCORT_FIGURE_SCALE, ESCORT_FIGURE_Y);
  StartWalk();
}

void Brick::ApplyKind(float nHP_) {
  if (_eType != E_Type::STRONG) return;
  const EnemyInfo* info = GameManager::Instance()->enemyTypeInfo.GetEnemy(E_Type::STRONG);
  if (info == nullptr) return;  // the look-up has logged it
  if (info->arrValues.empty()) {
    Debug::LogError("Brick: the STRONG kind has no hit-point factor");
    return;
  }
  // With 15 hit points and a factor of 1.5 the product is 22.5, which rounds to the even 22.
  _nHP = RoundHalfToEven(nHP_ * info->arrValues[0].value);
  // The original value moves along, so the hit ratio in BallHit still starts from 1.
  _nOriginalHP = _nHP;
  WriteHP();
}

void Brick::PlaceFigure(engine::Vector3 scale_, float nY_) {
  engine::Transform* root = transSpriteRoot.get();
  if (root == nullptr) return;
  root->set_localScale(scale_);
  root->set_localPosition({0.0f, nY_, root->localPosition().z});
}

void Brick::StartWalk() {
  engine::Animator* walk = aniWalk.get();
  if (walk == nullptr || !walk->gameObject()->activeInHierarchy() || !walk->HasState(ANI_WALK)) return;
  // A phase from the brick's place, so that a row does not step in lockstep
  // (and no draw is taken from the game's random source).
  const engine::Vector3 p = cachedTransform()->localPosition();
  // The fraction is always from 0 up to but not including 1. A brick at (100, 200) gives 1.37 +
  // 1.42 = 2.79, so its walk starts at 0.79 of the loop.
  const float phase = std::fmod(std::fabs(p.x * 0.0137f + p.y * 0.0071f), 1.0f);
  walk->Play(ANI_WALK, -1, phase);
}

void Brick::FixedUpdate() {
  if (!CanMove()) return;
  // This is only the brick's own extra speed. It is 0 when the configured range is 0 to 0, and
  // then just the depth is refreshed.
  const float step = _nRandomSpeed * engine::Time::deltaTime();
  engine::Transform* t = cachedTransform();
  engine::Vector3 local = t->localPosition();
  local.y -= step;
  t->set_localPosition(local);
  // Lower bricks lie nearer to the viewer and draw over higher ones. Only the
  // depth is changed, so x and y never pick up rounding from a world round trip.
  const engine::Vector3 world = t->position();
  // Shifts local z by the gap between the wanted and the current world z: with 7 wanted and 10
  // now, it drops by 3. This relies on the parents not scaling or turning the z axis.
  local.z += (world.y + GameConfig::HALF_DESIRED_HEIGHT - step) - world.z;
  t->set_localPosition(local);
}

void Brick::AttackPlayer() {
  ShowCrashEffect();
  Game* game = Game::Instance();
  GameUI* ui = game->gameUI.get();
  const bool emptied = ui != nullptr && ui->DecreaseHP();
  // Always counted, so the last brick of a stage clears it even when it also empties the hit points.
  const bool cleared = CheckGameClear();
  // A clear wins over a fail: once CheckGameClear has called ClearStage, the stage must not be
  // failed as well.
  if (emptied && !cleared) game->FailStage();
}

bool Brick::CheckGameClear() {
  Game* game = Game::Instance();
  GameUI* ui = game->gameUI.get();
  StageProgessBar* bar = ui != nullptr ? ui->stageProgessBar.get() : nullptr;
  // AddProgress counts a brick as well as answering, so this must run once for each brick that
  // goes, never as a mere query.
  if (bar == nullptr || !bar->AddProgress()) return false;
  game->ClearStage(0.5f);
  return true;
}

void Brick::ShowMergeObject() {
  EffectManager::Instance()->MergeObject(cachedTransform()->position(), _eAbility, _nAbilityLevel);
}

void Brick::ShowExplodeEffect() {
  SoundManager::Instance()->sfx()->Play(E_SFX::brick_break);
  // The kill is counted here; a brick that reaches the dead line is counted in AttackPlayer
  // instead.
  CheckGameClear();
  EffectManager::Instance()->ExplodeBrick(cachedTransform()->position(), _color);
}

}  // namespace Vellmora
