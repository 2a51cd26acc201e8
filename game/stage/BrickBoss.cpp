/*
 * Holds the life shared by all bricks and, in its virtual steps, the boss's own behaviour. SetData
 * resets a brick for a new life, BallHit takes hit points and updates number, shade and gauge, and
 * Update watches the dead line. The flags _bDied and _bAttacked, cleared only by SetData, let each
 * ending run once per spawn. A killed boss hands over to RewardRoutine, which sends out the reward
 * before the stage is cleared.
 */
#include "game/stage/BrickBoss.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CommonResource.h"
#include "game/framework/NumberFormatter.h"
#include "game/framework/VellmoraSDK.h"
#include "game/save/SkillManager.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/BossSprite.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/ui/AnimationPlayer.h"

namespace Vellmora {

namespace {

// The wall-crash effect sits on the thrower's line, not where the brick vanished.
constexpr float CRASH_EFFECT_Y = -367.0f;

}  // namespace

bool BrickBoss::CanMove() { return Game::IsStagePlaying() && !SkillManager::Instance().isPlayingStopSkill; }

void BrickBoss::Spawn(engine::Vector3 vec_, float nHP_) {
  Show();
  SetData(vec_, nHP_, E_Ability::NONE, 0);
  SetSprite(CommonResource::Instance()->GetBrickBossSprite(UserInfoManager::Instance().GetBossIndex()));
  ResetSpriteRenderer();
  _nDeadLine = GameConfig::BRICKBOSS_FAIL_DEAD_LINE_Y;
}

void BrickBoss::SetData(engine::Vector3 vec_, float nHP_, E_Ability eAbility_, int32_t nAbilityLevel_) {
  cachedTransform()->set_localPosition(vec_);
  const GameManager* gm = GameManager::Instance();
  const MinMaxFloat& extra = gm->brickRandomSpeed;
  // A range of 0 to 0 means no extra speed and takes no random draw.
  _nRandomSpeed = (extra.min != 0.0f || extra.max != 0.0f) ? engine::Random::Range(extra.min, extra.max) : 0.0f;
  _eAbility = eAbility_;
  _nAbilityLevel = nAbilityLevel_;
  _nHP = nHP_;
  _nOriginalHP = nHP_;
  _bDied = false;
  _bAttacked = false;
  if (engine::Transform* gauge = transGauge.get()) gauge->set_localScale({1.0f, 1.0f, 1.0f});
  WriteHP();
  // Read only by the boss's DoUpdate; Brick overrides that step with an empty one, so the value
  // does not move ordinary bricks.
  _nMoveSpeed = gm->brickMoveSpeed * gm->brickBossOppositeMultiple * gm->brickBossMoveSpeedMultiple;
}

void BrickBoss::BallHit(int32_t nDamage_) {
  _nHP -= static_cast<float>(nDamage_);
  WriteHP();
  // With 80 of 200 hit points left the ratio is 0.4, the shade 0.8 and the gauge 40 percent wide.
  // The shade falls below 1 only after more than a third is lost. The zero test avoids a division
  // by zero.
  const float ratio = _nOriginalHP != 0.0f ? _nHP / _nOriginalHP : 0.0f;
  // Darkens towards half brightness as the hit points go.
  const float shade = ratio * 0.75f + 0.5f;
  SetWalkColor({shade, shade, shade, 1.0f});
  if (_nHP <= 0.0f && !_bDied) {
    // Set before the steps run, so a further hit in the same life cannot start the death again.
    _bDied = true;
    // For the boss this starts the reward routine; for a Brick it releases the carried merge
    // object.
    ShowMergeObject();
    ShowExplodeEffect();
    Hide();
    return;
  }
  SoundManager::Instance()->sfx()->Play(E_SFX::brick_hit);
  AnimationPlayer::PlayMecanim(aniHit.get(), ANI_HIT);
  if (engine::Transform* gauge = transGauge.get()) gauge->set_localScale({ratio, 1.0f, 1.0f});
}

void BrickBoss::SetSprite(const BossSprite* bossSprite_) {
  // Without a look the renderers keep the sprites of the previous one.
  if (bossSprite_ == nullptr) return;
  const auto& sprites = bossSprite_->arrSpriteWalk;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // The two renderer lists may be shorter than the sprite list, or empty; sprites without a
    // renderer are skipped.
    if (i < arrRendererWalk.size()) ShowSprite(arrRendererWalk[i].get(), sprites[i]);
    if (i < arrRendererFlash.size()) ShowSprite(arrRendererFlash[i].get(), sprites[i]);
  }
}

void BrickBoss::ShowSprite(engine::SpriteRenderer* renderer_, const engine::Sprite& sprite_) {
  // A sprite copy also copies its name; a brick wearing the same look again skips it.
  if (renderer_ != nullptr && !(renderer_->sprite() == sprite_)) renderer_->set_sprite(sprite_);
}

void BrickBoss::ResetSpriteRenderer() { SetWalkColor(engine::Color::white()); }

void BrickBoss::SetWalkColor(engine::Color color_) {
  for (const auto& renderer : arrRendererWalk) {
    if (renderer) renderer->set_color(color_);
  }
}

void BrickBoss::WriteHP() {
  std::string text = NumberFormatter::ToShortestString(_nHP);
  // The shadow takes a copy first, because the next line moves the string away.
  if (textHPShadow) textHPShadow->set_text(text);
  if (textHP) textHP->set_text(std::move(text));
}

void BrickBoss::ShowCrashEffect() {
  const engine::Vector3 p = cachedTransform()->position();
  EffectManager::Instance()->BrickCrashWall({p.x, CRASH_EFFECT_Y, 0.0f});
}

void BrickBoss::Update() {
  if (!CanMove()) return;
  // World height is compared, not local, because the field that holds the bricks moves too.
  if (!_bAttacked && cachedTransform()->position().y < _nDeadLine) {
    Hide();
    _bAttacked = true;
    AttackPlayer();
  }
  DoUpdate();
}

// --- the boss's own steps ----------------------------------------------------

void BrickBoss::ShowMergeObject() {
  // The position is copied now, as BallHit hides the boss right after this step.
  VellmoraSDK::Instance()->StartRoutine(RewardRoutine(engine::Ref<BrickBoss>(this), cachedTransform()->position()));
}

engine::Routine BrickBoss::RewardRoutine(engine::Ref<BrickBoss> boss_, engine::Vector3 vecFrom_) {
  Game::Instance()->set_eState(Game::E_State::BOSS_DIE);
  const BossDungeonReward* reward = GameManager::Instance()->GetDungeonReward();
  const int32_t total = reward != nullptr ? reward->reward : 0;
  for (int32_t n = 0; n < total; ++n) {
    // Waiting a frame before each flight spreads them out: a reward of 30 takes 30 frames. Without
    // a reward the loop is skipped and the clear follows at once.
    co_await engine::NextFrame{};
    EffectManager::Instance()->FlyGoods(vecFrom_);
  }
  // The boss is looked up again through its reference because it may have been destroyed during
  // the waits.
  if (BrickBoss* boss = boss_.get()) boss->CheckGameClear();
}

void BrickBoss::ShowExplodeEffect() {
  SoundManager::Instance()->sfx()->Play(E_SFX::boss_die);
  EffectManager::Instance()->BossDie(cachedTransform()->position(), CommonResource::Instance()->GetBossColor());
}

void BrickBoss::DoUpdate() {
  // The boss climbs inside the falling field, so it comes down slower than its escorts.
  engine::Transform* t = cachedTransform();
  engine::Vector3 p = t->localPosition();
  // Reached from Update only while CanMove holds, so the stop skill halts the climb as well.
  p.y += _nMoveSpeed * engine::Time::deltaTime();
  t->set_localPosition(p);
}

void BrickBoss::AttackPlayer() {
  ShowCrashEffect();
  Game* game = Game::Instance();
  // The boss takes all the player's hit points at once, where an ordinary brick calls DecreaseHP,
  // and the stage fails without a check for a clear.
  if (GameUI* ui = game->gameUI.get()) ui->EmptyHP();
  game->FailStage();
}

bool BrickBoss::CheckGameClear() {
  // No progress is counted here: the boss's death alone clears the stage, whatever escorts remain.
  Game::Instance()->ClearStage(1.5f);
  return true;
}

}  // namespace Vellmora
