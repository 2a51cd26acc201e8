/*
 * Moves the brick field down the board and hands out the bricks that ride on it. Reset puts the
 * field back at its start, Appear begins the fast entry, and FixedUpdate lowers the field and
 * calls the virtual Spawn after each row spacing. Derived classes draw bricks from the shared pool
 * and x positions from the shared column list. Bricks are made under the field's own transform, so
 * moving that one transform carries them along.
 */
#include "game/stage/BrickControllerBase.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/save/SkillManager.h"
#include "game/stage/Brick.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

BrickControllerBase::BrickControllerBase() : BRICK_POOL_CAPACITY(64) {}

void BrickControllerBase::VellmoraAwake() {
  TransformBehaviour::VellmoraAwake();
  _nCurrentPoolIndex = 0;
  // Only room is reserved here; the bricks are made when GetBrickFromPool first runs short.
  _listBrickPool.reserve(static_cast<std::size_t>(BRICK_POOL_CAPACITY));
  BuildColumns();
}

void BrickControllerBase::BuildColumns() {
  _listBrickPosition.clear();
  const int32_t n = GameManager::Instance()->brickCountInRow.max;
  const float span = GameConfig::ENEMY_POSITION_MAX - GameConfig::ENEMY_POSITION_MIN;
  for (int32_t i = 0; i < n; ++i) {
    // With 4 columns over a span of 400 each is 100 wide, and column 1 runs from 100 to 200 above
    // the minimum.
    const float width = span / static_cast<float>(n);
    _listBrickPosition.emplace_back(width * static_cast<float>(i) + GameConfig::ENEMY_POSITION_MIN,
                                    width * static_cast<float>(i + 1) + GameConfig::ENEMY_POSITION_MIN);
  }
}

void BrickControllerBase::Reset() {
  for (const auto& brick : _listBrickPool) {
    if (brick) brick->Hide();
  }
  // A scene built before the balance arrived has no columns yet.
  if (_listBrickPosition.empty()) BuildColumns();
  _nCurrentPoolIndex = 0;
  _nSpawnRow = 0;
  _nAccruePosition = 0.0f;
  cachedTransform()->set_localPosition({0.0f, GameConfig::HALF_DESIRED_HEIGHT, GameConfig::BRICK_INIT_Z});
  const GameManager* gm = GameManager::Instance();
  // Read afresh on each Reset, so the boss multiplier below is applied once and does not build up
  // from stage to stage.
  _nMoveSpeed = gm->brickMoveSpeed;
  if (Game::Instance()->isBossDungeon()) _nMoveSpeed *= gm->brickBossMoveSpeedMultiple;
}

void BrickControllerBase::Appear() { StartRoutine(AppearRoutine()); }

engine::Routine BrickControllerBase::AppearRoutine() {
  // The field enters fast and slows by one step per played frame to its base speed.
  for (;;) {
    if (Game::IsStagePlaying()) {
      _nAppearSpeed -= APPEAR_SPEED_STEP;
      if (_nAppearSpeed <= 1.0f) {
        _nAppearSpeed = 1.0f;
        co_return;
      }
    }
    // Stays outside the check above, so a stage that is not playing is waited out frame by frame;
    // without it the loop would never give control back.
    co_await engine::NextFrame{};
  }
}

void BrickControllerBase::FixedUpdate() {
  if (!Game::IsStagePlaying() || SkillManager::Instance().isPlayingStopSkill) return;
  const float d = _nMoveSpeed * engine::Time::deltaTime() * _nAppearSpeed;
  engine::Transform* t = cachedTransform();
  engine::Vector3 p = t->localPosition();
  p.y -= d;
  t->set_localPosition(p);
  _nAccruePosition += d;
  // Rows are placed by index, so the reset to 0 (not -88) never bends the spacing.
  if (_nAccruePosition > static_cast<float>(GameConfig::BRICK_SPACE)) {
    _nAccruePosition = 0.0f;
    Spawn(1);
  }
}

float BrickControllerBase::GetPositionYAtTheBottom() {
  float lowest = NO_BRICK_Y;
  bool any = false;
  for (const auto& brick : _listBrickPool) {
    if (!brick || !brick->IsShowInHierachy()) continue;
    const float y = brick->cachedTransform()->position().y;
    // The first shown brick replaces the 1000 instead of competing with it, so a lone brick at
    // 1200 is reported as 1200.
    lowest = any ? std::min(lowest, y) : y;
    any = true;
  }
  return lowest;
}

void BrickControllerBase::Continue() {
  engine::Transform* t = cachedTransform();
  // PLAYING is set only when the push ends, as FixedUpdate would pull the field down against the
  // tween if the stage were already playing.
  engine::Tween::MoveY(t, t->position().y + CONTINUE_PUSH_BACK, CONTINUE_SECONDS).OnComplete([] {
    Game::Instance()->set_eState(Game::E_State::PLAYING);
  });
}

Brick* BrickControllerBase::GetBrickFromPool() {
  // Handed out strictly in order and not reused before the next Reset.
  ++_nCurrentPoolIndex;
  // With 64 bricks made, index 64 adds a block and the pool holds 128. The second check catches a
  // block cut short by a template without a Brick.
  if (_nCurrentPoolIndex >= static_cast<int32_t>(_listBrickPool.size())) CreateBricks();
  if (_nCurrentPoolIndex >= static_cast<int32_t>(_listBrickPool.size())) return nullptr;
  return _listBrickPool[static_cast<std::size_t>(_nCurrentPoolIndex)].get();
}

float BrickControllerBase::GetBrickRandomX(int32_t nIndex_) {
  if (nIndex_ < 0 || nIndex_ >= static_cast<int32_t>(_listBrickPosition.size())) return 0.0f;
  const MinMaxFloat& column = _listBrickPosition[static_cast<std::size_t>(nIndex_)];
  return engine::Random::Range(column.min, column.max);
}

const engine::Template* BrickControllerBase::BrickTemplate() const {
  if (templateBrick) return &templateBrick;
  const engine::Template& shared = CommonResource::Instance()->templateBrick;
  return shared ? &shared : nullptr;
}

void BrickControllerBase::CreateBricks() {
  const engine::Template* tmpl = BrickTemplate();
  for (int32_t i = 0; i < BRICK_POOL_CAPACITY; ++i) {
    engine::GameObject* go = nullptr;
    if (tmpl != nullptr) {
      go = engine::Instantiate(*tmpl, cachedTransform(), false);
    } else {
      // Without a template the field still plays, with bricks that show nothing.
      go = engine::GameObject::Create("Brick", cachedTransform());
      go->AddComponent<Brick>();
    }
    Brick* brick = go->GetComponent<Brick>();
    if (brick == nullptr) {
      Debug::LogError("BrickControllerBase: the brick template has no Brick");
      engine::Destroy(go);
      return;
    }
    _listBrickPool.emplace_back(brick);
    brick->Hide();
  }
}

}  // namespace Vellmora
