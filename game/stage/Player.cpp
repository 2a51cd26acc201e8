/*
 * Turns the thrower towards a held pointer, draws the aiming line and launches balls and skill
 * projectiles. Follow writes _difference, which AimLine, Shoot and the rock and thunder skills
 * read, so the line and the throws share one direction. Update steers every frame, while the
 * routine started by Reset throws at its own interval; both act only while the stage is played.
 * Balls and fire-random balls live in growing pools, the rock and the thunder are single reused
 * objects, and a reset hides them all instead of destroying them.
 */
#include "game/stage/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Ball.h"
#include "game/stage/Game.h"
#include "game/stage/GameConfig.h"
#include "game/stage/GameManager.h"
#include "game/stage/SkillFireRandom.h"
#include "game/stage/SkillRock.h"
#include "game/stage/SkillThunder.h"
#include "game/ui/AnimationPlayer.h"

namespace Vellmora {

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void Player::VellmoraAwake() {
  SingletonForSceneObject<Player>::VellmoraAwake();
  _listBallPool.clear();
  _difference = {0.0f, 1.0f};
  // Read once: the line and the bounce marker keep this depth, one unit off the thrower's, for as
  // long as the object lives.
  _nTrajectoryZ = transform()->worldZ() + 1.0f;
  _listSkillFireRandomPool.clear();
  // Room for a usual fan without reallocation; it is not a limit, and the pool may grow past it.
  _listSkillFireRandomPool.reserve(FIRE_RANDOM_POOL_ROOM);
}

void Player::Reset() {
  _bDragAvailableArea = true;
  _bPaused = false;
  _nThrowCount = 0;
  HideBalls();
  HideSkills();
  // The start of the line is set here; aiming moves only points 1 and 2.
  if (engine::LineRenderer* line = lineTrajectory.get()) line->SetPosition(0, LinePoint(Position2D()));
  if (engine::SpriteRenderer* sr = srRateOfFire.get()) {
    const int32_t level = UserInfoManager::Instance().rateOfFireLevel();
    if (const engine::Sprite* s =
            CommonResource::Instance()->GetAbilitySprite(E_Ability::RATE_OF_FIRE, level)) {
      sr->set_sprite(*s);
    }
  }
  _difference = {0.0f, 1.0f};
  // A 1 degree turn, not 0: the figure never starts exactly upright.
  transform()->set_eulerAngles({0.0f, 0.0f, 1.0f});
  DrawOneLine({0.0f, 1.0f, 0.0f});
  AnimationPlayer::StopMecanim(aniRateOfFire.get());
  // Hidden until ShowTrajectories is called.
  if (engine::GameObject* line = trajectories.get()) line->SetActive(false);
  // The interval is read here and nowhere else, so a new rate-of-fire level counts from the next
  // Reset.
  _nRateOfFire = UserInfoManager::Instance().GetRateOfFire();
  // The old routine has to go first, or two of them would throw side by side and double the rate.
  StopRoutine(_shootRoutine);
  _shootRoutine = {};
  // On an inactive object no routine starts, and nothing is thrown until a later Reset finds it
  // active.
  if (gameObject()->activeInHierarchy()) _shootRoutine = StartRoutine(ShootRoutine());
}

void Player::ShowTrajectories() {
  if (engine::GameObject* line = trajectories.get()) line->SetActive(true);
}

// Reaches hidden pool members too. The flag itself does not hold back aiming or throwing, which go
// by Game::IsStagePlaying.
void Player::Pause(bool b_) {
  _bPaused = b_;
  for (const engine::Ref<Ball>& ball : _listBallPool) {
    if (Ball* b = ball.get()) b->Pause(b_);
  }
  for (const engine::Ref<SkillFireRandom>& fire : _listSkillFireRandomPool) {
    if (SkillFireRandom* f = fire.get()) f->Pause(b_);
  }
  if (SkillThunder* thunder = _skillThunder.get()) thunder->Pause(b_);
}

SkillRock* Player::skillRock() const { return _skillRock.get(); }
SkillThunder* Player::skillThunder() const { return _skillThunder.get(); }

void Player::UseSkill(SkillManager::E_Skill eSkill_) {
  switch (eSkill_) {
    case SkillManager::E_Skill::THUNDER:
      ShootThunderSkill();
      break;
    case SkillManager::E_Skill::FIRE_RANDOM:
      ShootFireRandomSkill();
      break;
    case SkillManager::E_Skill::ROCK:
      ShootRockSkill();
      break;
    // Values without a projectile, such as NONE, fire nothing.
    default:
      break;
  }
}

// Clones the template under the ball parent and returns its T component. A clone without that
// component is destroyed so that no stray object stays in the scene. Either failure is logged and
// gives null, on which the callers drop the shot.
template <typename T>
T* Player::MakeProjectile(const engine::Template& tmpl_, const char* strWhat_) {
  if (!tmpl_) {
    Debug::LogError(std::string("Player : no template for ") + strWhat_);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(tmpl_, transBallParent.get(), false);
  T* t = go != nullptr ? go->GetComponent<T>() : nullptr;
  if (t == nullptr) {
    Debug::LogError(std::string("Player : the template of ") + strWhat_ + " lacks its component");
    if (go != nullptr) engine::Destroy(go);
  }
  return t;
}

void Player::ShootRockSkill() {
  // Made on first use and kept; a later use launches the same rock again from the fire point.
  if (!_skillRock)
    _skillRock = MakeProjectile<SkillRock>(CommonResource::Instance()->templateSkillRock, "the rock");
  SkillRock* rock = _skillRock.get();
  if (rock == nullptr) return;
  rock->Show();
  // Follow can leave the aim slightly longer than 1 after raising its y, so it is normalised
  // before use, or low shots would fly faster.
  const engine::Vector2 d = _difference.normalized();
  rock->SetData({d.x, d.y, 0.0f}, GetFirePosition(),
                SkillManager::Instance().GetSkillValueInt(SkillManager::E_Skill::ROCK),
                GameManager::Instance()->skillRockMoveSpeed);
}

void Player::ShootFireRandomSkill() {
  const int32_t count = SkillManager::Instance().GetSkillValueInt(SkillManager::E_Skill::FIRE_RANDOM);
  const int32_t have = static_cast<int32_t>(_listSkillFireRandomPool.size());
  // Only the shortfall is made: a skill value of 5 with 3 pooled adds 2.
  if (have < count) AddFireRandom(count - have);
  // Cloning may have failed, so the fan is cut to what the pool really holds.
  const int32_t n = std::min(count, static_cast<int32_t>(_listSkillFireRandomPool.size()));
  const engine::Vector3 from = GetFirePosition();
  const int32_t power = UserInfoManager::Instance().powerLevel();
  const float speed = GameManager::Instance()->skillRockMoveSpeed;
  for (int32_t i = 0; i < n; ++i) {
    SkillFireRandom* fire = _listSkillFireRandomPool[static_cast<std::size_t>(i)].get();
    if (fire == nullptr) continue;
    fire->Show();
    // The fan ignores the aim. With y at least 0.5 and x within 0.8, each ball starts upwards, at
    // most about 58 degrees off vertical.
    const engine::Vector3 d{engine::Random::Range(-FIRE_RANDOM_X, FIRE_RANDOM_X),
                            engine::Random::Range(FIRE_RANDOM_MIN_Y, 1.0f), 0.0f};
    fire->SetData(d, from, power, speed);
  }
}

void Player::AddFireRandom(int32_t nCount_) {
  const engine::Template& tmpl = CommonResource::Instance()->templateSkillFireRandom;
  for (int32_t i = 0; i < nCount_; ++i) {
    SkillFireRandom* fire = MakeProjectile<SkillFireRandom>(tmpl, "the fire-random ball");
    // The same template would fail again, so the first failure ends the batch.
    if (fire == nullptr) return;
    _listSkillFireRandomPool.push_back(fire);
  }
}

void Player::ShootThunderSkill() {
  if (!_skillThunder) {
    _skillThunder =
        MakeProjectile<SkillThunder>(CommonResource::Instance()->templateSkillThunder, "the thunder");
  }
  SkillThunder* thunder = _skillThunder.get();
  if (thunder == nullptr) return;
  thunder->Show();
  const engine::Vector2 d = _difference.normalized();
  thunder->SetData({d.x, d.y, 0.0f}, GetFirePosition(),
                   SkillManager::Instance().GetSkillValueInt(SkillManager::E_Skill::THUNDER),
                   GameManager::Instance()->skillRockMoveSpeed);
}

engine::Vector3 Player::GetFirePosition() {
  // Without a fire point the thrower's own position serves; without a ball parent the depth comes
  // from that same transform.
  engine::Transform* fire = fireTransform ? fireTransform.get() : transform();
  const engine::Vector3 p = fire->position();
  const float z = transBallParent ? transBallParent->position().z : p.z;
  return {p.x, p.y, z};
}

Ball* Player::GetBallFromPool() {
  for (const engine::Ref<Ball>& ball : _listBallPool) {
    Ball* b = ball.get();
    // Being inactive is what marks a ball as free. It is returned still hidden, and Shoot shows
    // it.
    if (b != nullptr && !b->gameObject()->activeInHierarchy()) return b;
  }
  if (!templateBall) {
    // Reported once, because the shooting routine asks again at every interval.
    if (!_bReportedNoTemplate) Debug::LogError("Player : templateBall 이 없습니다");
    _bReportedNoTemplate = true;
    return nullptr;
  }
  Ball* last = nullptr;
  for (int i = 0; i < BALL_POOL_GROWTH; ++i) {
    engine::GameObject* go = engine::Instantiate(templateBall, transBallParent.get(), false);
    Ball* b = go != nullptr ? go->GetComponent<Ball>() : nullptr;
    if (b == nullptr) {
      Debug::LogError("Player : templateBall 에 Ball 이 없습니다");
      if (go != nullptr) engine::Destroy(go);
      continue;
    }
    // Hidden so that the next searches find it free. Only the last of the batch is shown and
    // returned, so a full growth of 30 leaves 29 spare.
    b->Hide();
    _listBallPool.push_back(b);
    last = b;
  }
  if (last != nullptr) last->Show();
  return last;
}

int32_t Player::ballsInFlight() const {
  int32_t n = 0;
  for (const engine::Ref<Ball>& ball : _listBallPool) {
    const Ball* b = ball.get();
    if (b != nullptr && b->gameObject()->activeInHierarchy()) ++n;
  }
  return n;
}

engine::Routine Player::ShootRoutine() {
  for (;;) {
    // The interval is in seconds: 0.5 gives about two balls a second. The loop has no end of its
    // own; Reset stops it before starting another.
    if (Game::IsStagePlaying()) Shoot();
    // Waited whatever the state, so a throw after a pause comes at once or one interval later.
    co_await engine::WaitForSeconds{_nRateOfFire};
  }
}

void Player::Shoot() {
  Ball* ball = GetBallFromPool();
  if (ball == nullptr) return;
  ball->Show();
  const engine::Vector2 d = _difference.normalized();
  const UserInfoManager& user = UserInfoManager::Instance();
  // Power and speed are read at every throw, unlike the interval, which Reset fixes.
  ball->SetData({d.x, d.y, 0.0f}, GetFirePosition(), user.powerLevel(), user.GetSpeed());
  ++_nThrowCount;
  if (engine::Animator* ani = aniRateOfFire.get()) AnimationPlayer::PlayMecanim(ani, ANI_RATE_OF_FIRE);
}

void Player::Update() {
  if (Game::IsStagePlaying()) Rotate();
}

void Player::Rotate() {
  Follow();
  AimLine();
}

// The finger's part: a touch that begins on the interface never aims, even
// once it is dragged onto the board.
void Player::Follow() {
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Decided only as the touch begins and kept through the whole drag; later phases leave the
    // flag alone.
    if (touch.phase() == engine::TouchPhase::Began) {
      _bDragAvailableArea = !engine::EventSystem::IsPointerOverGameObject(touch.fingerId());
    }
  }
  // The ray cast last: a drag that began on the interface needs none.
  if (!engine::Input::GetMouseButton(0) || !_bDragAvailableArea) return;
  // Also covers a pointer that has moved onto the interface since, and input that comes without
  // touches.
  if (engine::EventSystem::IsPointerOverGameObject()) return;
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  engine::Vector2 d = (engine::Vector2{world.x, world.y} - Position2D()).normalized();
  // A pointer exactly on the thrower gives no direction, so the previous aim stands.
  if (d.x == 0.0f && d.y == 0.0f) return;
  // Only y is raised: (1, 0) becomes (1, 0.25), which is about 1.03 long. A pointer below the
  // thrower therefore still aims upwards, to its own side.
  if (d.y < MIN_AIM_Y) d.y = MIN_AIM_Y;
  _difference = d;
  const float angle = std::atan2(d.y, d.x) * kRadToDeg;
  // Straight up is 90 - 90 = 0, upright. The lowest aim to the right is about 14 - 90 = -76, held
  // at -65, so the figure stops turning a little before the line does.
  transform()->set_eulerAngles({0.0f, 0.0f, std::clamp(angle - playerValue, -playerAngle, playerAngle)});
}

void Player::AimLine() {
  const engine::Vector2 d = _difference.normalized();
  const engine::Vector2 from = Position2D();
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, d, AIM_RAY_LENGTH, WALL_MASK);
  // With no wall in reach the line keeps its last shape.
  if (!hit) return;
  // Only side walls show a bounce; any other hit draws one straight line.
  if (!hit.collider()->gameObject()->CompareTag(GameConfig::TAG_VERTICALWALL)) {
    DrawOneLine({d.x, d.y, 0.0f});
    return;
  }
  const engine::Vector2 at = hit.point();
  if (engine::Transform* marker = transReflectCircle.get()) marker->set_position(LinePoint(at));
  DrawRemainderLine(1, LinePoint(at));
  const engine::Vector2 r = engine::Vector2::Reflect(d, hit.normal());
  // The second ray starts away from the wall, or it could hit the one it just left. With d (0.6,
  // 0.8), normal (-1, 0) and a hit at (500, 300), r is (-0.6, 0.8) and the start is (440, 380).
  const engine::Vector2 restart = at + r * REFLECT_OFFSET;
  const engine::RaycastHit2D second = engine::Physics2D::Raycast(restart, r, AIM_RAY_LENGTH, WALL_MASK);
  const engine::Vector2 end = second ? second.point() : restart + r * REFLECT_FREE_LENGTH;
  DrawRemainderLine(2, LinePoint(end));
}

void Player::DrawOneLine(engine::Vector3 vecDirection_) {
  // There is no bounce to mark, so the marker is parked far off the board.
  if (engine::Transform* marker = transReflectCircle.get())
    marker->set_position({-10000.0f, -10000.0f, _nTrajectoryZ});
  const engine::Vector2 from = Position2D();
  const engine::Vector3 end{from.x + vecDirection_.x * AIM_RAY_LENGTH,
                            from.y + vecDirection_.y * AIM_RAY_LENGTH, _nTrajectoryZ};
  DrawRemainderLine(1, end);
  // Both points coincide, which leaves the bounce segment without length.
  DrawRemainderLine(2, end);
}

void Player::DrawRemainderLine(int32_t nLineIndex_, engine::Vector3 vecEnd_) {
  engine::LineRenderer* line = lineTrajectory.get();
  // A line set up with fewer points ignores the missing ones.
  if (line == nullptr || nLineIndex_ < 0 || nLineIndex_ >= line->positionCount()) return;
  line->SetPosition(nLineIndex_, vecEnd_);
}

void Player::HideBalls() {
  for (const engine::Ref<Ball>& ball : _listBallPool) {
    if (Ball* b = ball.get()) b->Hide();
  }
}

void Player::HideSkills() {
  if (SkillRock* rock = _skillRock.get()) rock->Hide();
  if (SkillThunder* thunder = _skillThunder.get()) thunder->Hide();
  for (const engine::Ref<SkillFireRandom>& fire : _listSkillFireRandomPool) {
    if (SkillFireRandom* f = fire.get()) f->Hide();
  }
}

engine::Vector2 Player::Position2D() {
  const engine::Vector3 p = transform()->position();
  return {p.x, p.y};
}

}  // namespace Vellmora
