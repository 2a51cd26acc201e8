// A stage frame on the whole engine: N balls in flight among 64 live bricks
// with their hit sparks and damage numbers, the thrower aiming every frame and
// the brick field moving. Each frame is one fixed step plus the frame's update
// (drawing is left out: the null display), the shape of a frame at the game's
// 50 physics steps a second. Reported: time and heap allocations per frame
// over every timed frame after the warm-up, the number of timed frames that
// allocated at all, and beside it the same board written directly against
// Box2D with the stage's own physics settings (StageSceneBuilder::Physics: no
// time of impact, 4/2 iterations, sub-steps of at most a ball's radius, speed hold),
// the physics alone, for the physics benchmark's comparison at equal ball
// counts. StageFrameSkills is the stage frame with the four skills open and
// fired once a second each (thunder, fire-random fan, rock, stop).
//
// Warm-up: 30 s of play and then until the effect pools have not grown for
// 30 s; the peak of effects in play still creeps up ever more slowly after
// that, so the warm-up ends with a surge: every pool the frame draws from is
// asked at once for a quarter more effects than it holds (and 8), played out
// of sight (hit sparks, damage numbers, explosions and merge flights), and 3 s
// of play let them all finish. The timed frames then start
// with room for a busier moment than the warm-up saw.
//
// Scenario: the shipped stage screen with its physics settings; 64 bricks
// laid out by the stage's own spawner (13 rows of five, each brick anywhere in
// its column, rows 88 apart from y -200 up, the upper rows still above the
// board as in play) of 150 hit points, each brick destroyed standing up again
// the next frame in its row, anywhere in its column (so 64 live bricks, their
// hits, explosions and flying merge objects go on for ever); N balls thrown at 1,500 units/s between
// -60 and +60 degrees from straight up, and every ball that leaves through the
// floor thrown again at once from the thrower (later throws follow a
// golden-ratio sequence of angles), so N balls are always in flight. The field
// sways 40 units up and down so every brick's body moves every step, as in play.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/stage/StageLayout.h"
#include "content/stage/StageSceneBuilder.h"
#include "content/stage/StageSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/save/UserInfoManager.h"
#include "game/stage/Ball.h"
#include "game/stage/Brick.h"
#include "game/stage/BrickController.h"
#include "game/stage/BrickHitable.h"
#include "game/stage/EffectBallHit.h"
#include "game/stage/EffectBase.h"
#include "game/stage/EffectBrickCrashWall.h"
#include "game/stage/EffectBrickDamage.h"
#include "game/stage/EffectExplodeBrick.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EffectMergeObject.h"
#include "game/stage/EffectPlayerDamage.h"
#include "game/stage/EffectSkillStop.h"
#include "game/stage/EffectSkillThunder.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameSkill.h"
#include "game/stage/Player.h"
#include "game/stage/StageProgessBar.h"
#include "support/CountingAllocator.h"
#include "support/RawSpeedHold.h"
#include "support/RunFolder.h"

namespace {

using engine::Vector2;
using Vellmora::content::StageLayout;
using Vellmora::content::StageSession;

constexpr double kFrame = 0.02;       // one fixed step per frame
constexpr int kWarmUpFrames = 1500;   // 30 s, and then until the effect pools stop growing:
constexpr int kSettledFrames = 1500;  // 30 s without a new effect
constexpr int kMaxWarmUpFrames = 20000;
constexpr int kSurgeFrames = 150;  // 3 s: every effect of the surge has finished
constexpr int kTimedFrames = 1500;
constexpr float kThrowSpeed = 1500.0f;
constexpr int kBricks = 64;
constexpr int kRows = 10;  // rows spawned beyond the start's three
constexpr float kLowestRowY = -200.0f;
constexpr float kBrickHP = 150.0f;
constexpr float kBrickWidth = 84.0f;
constexpr float kBrickHeight = 80.0f;
constexpr float kSway = 40.0f;

float FirstAngle(int i, int n) {
  return n > 1 ? -60.0f + 120.0f * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}
float RethrowAngle(int k) {
  const double f = std::fmod(0.6180339887498949 * static_cast<double>(k + 1), 1.0);
  return -60.0f + 120.0f * static_cast<float>(f);
}
Vector2 Direction(float degreesFromUp) {
  const float r = degreesFromUp * 0.017453292519943295f;
  return {std::sin(r), std::cos(r)};
}

// --- the stage on the engine --------------------------------------------------

class StageWorld {
 public:
  explicit StageWorld(int balls, bool effectTemplates = true, bool skills = false) : skills_(skills) {
    StageSession::Options o;
    o.host.runtime.dataDir = bench::RunFolder::Fresh("stage");
    o.host.runtime.seed = 1;
    o.effectTemplates = effectTemplates;
    session_ = std::make_unique<StageSession>(o);
    if (!session_->Boot()) {
      std::fprintf(stderr, "stage_bench: %s\n", session_->error().c_str());
      std::exit(1);
    }
    HoldTheStage();
    // Every skill open: a player who has been further.
    if (skills) Vellmora::UserInfoManager::Instance().set_currentStage(kSkillStage);
    session_->StartNormal(1);
    Vellmora::BrickController* controller = session_->scene().brickController;
    controller->Spawn(kRows);  // with the three rows of the start: 64 bricks
    field_ = controller->transform();
    fieldHome_ = {0.0f, kLowestRowY, field_->localPosition().z};
    field_->set_localPosition(fieldHome_);
    controller->gameObject()->GetComponentsInChildren(bricks_);
    for (Vellmora::Brick* brick : bricks_) homes_.push_back(brick->transform()->localPosition());
    // The stage never fills its bar, however many bricks fall.
    Vellmora::GameManager* gm = Vellmora::GameManager::Instance();
    gm->initBrickCount = gm->brickMaxCount = 1 << 30;
    session_->scene().gameUI->stageProgessBar->Initialize();
    Throw(balls);
  }

  void Step() {
    // The field's own advance is off; it sways instead, so it never reaches the thrower.
    ++frame_;
    engine::Vector3 p = fieldHome_;
    p.y += kSway * std::sin(static_cast<float>(frame_) * 0.05f);
    field_->set_localPosition(p);
    session_->host().Step(kFrame);
    Rethrow();
    Respawn();
    if (skills_ && frame_ % kSkillEveryFrames == 0) FireSkills();
  }

  void FireSkills() {
    for (const auto& skill : session_->scene().gameUI->arrInGameSkill) {
      if (Vellmora::InGameSkill* s = skill.get()) s->ExecuteSkill();
    }
  }

  // Centres of the bricks' hit boxes, with the field at home.
  std::vector<Vector2> HitBoxes() const {
    std::vector<Vellmora::BrickHitable*> hits;
    session_->scene().brickController->gameObject()->GetComponentsInChildren(hits);
    std::vector<Vector2> out;
    for (Vellmora::BrickHitable* hit : hits) {
      const engine::Vector3 p = hit->transform()->position();
      out.push_back({p.x, p.y});
    }
    return out;
  }

  int ballsInFlight() const { return session_->scene().player->ballsInFlight(); }
  int liveBricks() const {
    std::vector<Vellmora::Brick*> bricks;
    session_->scene().brickController->gameObject()->GetComponentsInChildren(bricks);
    return static_cast<int>(bricks.size());
  }
  // Effects made so far, hidden or not: the pools' total size.
  std::size_t pooledEffects() const {
    const Vellmora::EffectManager& m = *session_->scene().effects;
    return m.listMergeObject().size() + m.listBallHit().size() + m.listExplodeBrick().size() +
           m.listBrickDamage().size() + m.listPlayerDamage().size() + m.listBrickCrashWall().size() +
           m.listSkillThunder().size() + m.listSkillStop().size() +
           session_->scene().player->fireRandomPool().size();
  }
  // Each pool's size, in the order of pooledEffects.
  std::vector<std::size_t> poolSizes() const {
    const Vellmora::EffectManager& m = *session_->scene().effects;
    return {m.listMergeObject().size(),
            m.listBallHit().size(),
            m.listExplodeBrick().size(),
            m.listBrickDamage().size(),
            m.listPlayerDamage().size(),
            m.listBrickCrashWall().size(),
            m.listSkillThunder().size(),
            m.listSkillStop().size(),
            session_->scene().player->fireRandomPool().size()};
  }
  // Each pool's effects in play now, in the order of pooledEffects.
  std::vector<int> inPlay() const {
    const Vellmora::EffectManager& m = *session_->scene().effects;
    auto shown = [](const auto& pool) {
      int n = 0;
      for (const auto& e : pool) n += e && e->IsShowInHierachy() ? 1 : 0;
      return n;
    };
    return {shown(m.listMergeObject()),  shown(m.listBallHit()),      shown(m.listExplodeBrick()),
            shown(m.listBrickDamage()),  shown(m.listPlayerDamage()), shown(m.listBrickCrashWall()),
            shown(m.listSkillThunder()), shown(m.listSkillStop()),    0};
  }
  int liveEffects() const {
    std::vector<Vellmora::EffectBase*> effects;
    session_->scene().effects->gameObject()->GetComponentsInChildren(effects);
    return static_cast<int>(effects.size());
  }
  float fastest() const {
    float top = 0.0f;
    for (const auto& ball : session_->scene().player->ballPool()) {
      if (ball->gameObject()->activeSelf()) top = std::max(top, ball->rigidBody()->velocity().magnitude());
    }
    return top;
  }
  // Asks each busy pool at once for a quarter more effects than it holds, out of sight.
  void Surge() {
    Vellmora::EffectManager& m = *session_->scene().effects;
    const engine::Vector3 away{0.0f, -3000.0f, 0.0f};
    // Bare effects end as they start and are taken again at once: the number
    // of requests is bounded too.
    auto surge = [](std::size_t now, auto size, auto request) {
      const std::size_t want = now + now / 4 + 8;
      for (std::size_t asked = 0; size() < want && asked < 2 * want; ++asked) request();
    };
    surge(
        m.listBallHit().size(), [&] { return m.listBallHit().size(); }, [&] { m.BallHit(away); });
    surge(
        m.listBrickDamage().size(), [&] { return m.listBrickDamage().size(); },
        [&] { m.BrickDamage(away, 1); });
    surge(
        m.listExplodeBrick().size(), [&] { return m.listExplodeBrick().size(); },
        [&] { m.ExplodeBrick(away, engine::Color::white()); });
    // Thunder strikes: how many are in play at once depends on where the bolts fall.
    surge(
        m.listSkillThunder().size(), [&] { return m.listSkillThunder().size(); },
        [&] { m.SkillThunder(away); });
    // Merge flights end in the treasure box, as the bricks' own do.
    surge(
        m.listMergeObject().size(), [&] { return m.listMergeObject().size(); },
        [&] { m.MergeObject(away, Vellmora::E_Ability::POWER, 1); });
  }
  int box2dContacts() const { return engine::PhysicsWorld::current()->box2d().GetContactCount(); }
  int box2dBodies() const { return engine::PhysicsWorld::current()->box2d().GetBodyCount(); }
  bool playing() const { return session_->scene().game->eState() == Vellmora::Game::E_State::PLAYING; }

 private:
  // Full rows of 64 bricks in all, no advance, no throws: the bench throws the balls itself.
  static void HoldTheStage() {
    Vellmora::GameManager* gm = Vellmora::GameManager::Instance();
    gm->initBrickCount = kBricks;
    gm->brickMaxCount = kBricks;
    gm->brickIncreaseCountPerStage = 0;
    gm->brickCountInRow.min = gm->brickCountInRow.max;
    gm->brickCountInRowMaxPercent = 100;
    gm->brickMoveSpeed = 0.0f;
    gm->brickRandomSpeed = {0.0f, 0.0f};
    gm->initBallRateOfFire = 0.001f;
    gm->brickInitHP = static_cast<int>(kBrickHP);
    gm->brickIncreaseHPPerStage = 0;
    gm->increaseateOfFire = 0.0f;
  }

  void Throw(int n) {
    Vellmora::Player* player = session_->scene().player;
    for (int i = 0; i < n; ++i) Launch(player->GetBallFromPool(), FirstAngle(i, n));
    balls_ = n;
  }

  // A destroyed brick stands up again in its row, anywhere in its column, as the spawner places them.
  void Respawn() {
    Vellmora::BrickController* controller = session_->scene().brickController;
    const float columnWidth =
        560.0f / static_cast<float>(Vellmora::GameManager::Instance()->brickCountInRow.max);
    for (std::size_t i = 0; i < bricks_.size(); ++i) {
      if (bricks_[i]->gameObject()->activeSelf()) continue;
      engine::Vector3 at = homes_[i];
      at.x = controller->GetBrickRandomX(static_cast<int>((at.x + 280.0f) / columnWidth));
      bricks_[i]->Spawn(Vellmora::Brick::E_Type::NORMAL, at, kBrickHP, 1);
    }
  }

  // The balls that left through the floor this frame go up again, the pool growing by none.
  void Rethrow() {
    Vellmora::Player* player = session_->scene().player;
    int flying = 0;
    for (const auto& ball : player->ballPool()) flying += ball->gameObject()->activeSelf() ? 1 : 0;
    for (const auto& ball : player->ballPool()) {
      if (flying >= balls_) break;
      if (ball->gameObject()->activeSelf()) continue;
      Launch(ball.get(), RethrowAngle(throws_++));
      ++flying;
    }
  }

  void Launch(Vellmora::Ball* ball, float degreesFromUp) {
    ball->Show();
    const Vector2 d = Direction(degreesFromUp);
    ball->SetData({d.x, d.y, 0.0f}, session_->scene().player->GetFirePosition(), 1, kThrowSpeed);
  }

  static constexpr int kSkillStage = 30;
  static constexpr int kSkillEveryFrames = 50;  // once a second
  bool skills_ = false;
  std::unique_ptr<StageSession> session_;
  engine::Transform* field_ = nullptr;
  engine::Vector3 fieldHome_{};
  std::vector<Vellmora::Brick*> bricks_;
  std::vector<engine::Vector3> homes_;
  int frame_ = 0;
  int balls_ = 0;
  int throws_ = 0;
};

// --- the same board directly on Box2D ----------------------------------------------

b2Vec2 M(Vector2 v) { return {v.x / 100.0f, v.y / 100.0f}; }

class RawBoard : public b2ContactListener {
 public:
  RawBoard(int n, const std::vector<Vector2>& hitBoxes)
      : settings_(Vellmora::content::StageSceneBuilder::Physics(engine::PhysicsSettings{})),
        world_(b2Vec2(0.0f, 0.0f)),
        home_(hitBoxes) {
    world_.SetContinuousPhysics(settings_.timeOfImpact);
    world_.SetContactListener(this);
    const float t = StageLayout::WALL_THICKNESS, w = StageLayout::BOARD_HALF_WIDTH;
    AddBox({-w - t * 0.5f, 0.0f}, {t, 2080.0f}, false);
    AddBox({w + t * 0.5f, 0.0f}, {t, 2080.0f}, false);
    AddBox({0.0f, StageLayout::TOP_WALL_Y + t * 0.5f}, {1520.0f, t}, false);
    floor_ = AddBox({0.0f, StageLayout::FLOOR_Y - t * 0.5f}, {1520.0f, t}, true);
    for (const Vector2& at : home_) bricks_.push_back(AddBox(at, {kBrickWidth, kBrickHeight}, false));
    for (int i = 0; i < n; ++i) AddBall(kFrom, Direction(FirstAngle(i, n)) * kThrowSpeed);
    rethrow_.reserve(static_cast<std::size_t>(n));
  }

  void Step() {
    ++frame_;
    const float sway = kSway * std::sin(static_cast<float>(frame_) * 0.05f);
    for (std::size_t i = 0; i < bricks_.size(); ++i)
      bricks_[i]->SetTransform(M({home_[i].x, home_[i].y + sway}), 0.0f);
    // The stage's sub-step rule and speed hold, as its PhysicsWorld steps.
    const int n = SubSteps();
    for (int i = 0; i < n; ++i) {
      if (settings_.staticBouncesAddNoSpeed) hold_.Note(balls_);
      world_.Step(static_cast<float>(kFrame) / static_cast<float>(n), settings_.velocityIterations,
                  settings_.positionIterations);
      if (settings_.staticBouncesAddNoSpeed) hold_.Hold(balls_);
    }
    subSteps_ += n;
    for (b2Body* b : rethrow_) {
      b->SetTransform(M(kFrom), 0.0f);
      b->SetLinearVelocity(M(Direction(RethrowAngle(throws_++)) * kThrowSpeed));
    }
    rethrow_.clear();
  }

  void BeginContact(b2Contact* c) override {
    b2Body* a = c->GetFixtureA()->GetBody();
    b2Body* b = c->GetFixtureB()->GetBody();
    if (a == floor_) rethrow_.push_back(b);
    if (b == floor_) rethrow_.push_back(a);
  }

  float fastest() {
    float top = 0.0f;
    for (b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
      top = std::max(top, b->GetLinearVelocity().Length() * 100.0f);
    }
    return top;
  }
  long subSteps() const { return subSteps_; }

 private:
  int SubSteps() const {
    const int n = std::max(1, settings_.subSteps);
    if (!(settings_.maxTravelPerSubStep > 0.0f)) return n;
    float top = 0.0f;
    for (const b2Body* b : balls_) top = std::max(top, b->GetLinearVelocity().LengthSquared());
    const auto needed = static_cast<int>(
        std::ceil(std::sqrt(top) * 100.0f * static_cast<float>(kFrame) / settings_.maxTravelPerSubStep));
    return std::clamp(needed, n, std::max(n, settings_.maxSubSteps));
  }

  b2Body* AddBox(Vector2 center, Vector2 size, bool sensor) {
    b2BodyDef def;
    def.position = M(center);
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(size.x / 200.0f, size.y / 200.0f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.friction = 0.0f;
    fd.restitution = 1.0f;
    body->CreateFixture(&fd);
    return body;
  }

  void AddBall(Vector2 at, Vector2 velocity) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = M(at);
    def.linearVelocity = M(velocity);
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = StageLayout::BALL_RADIUS / 100.0f;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = 0.0f;
    fd.restitution = 1.0f;
    fd.filter.groupIndex = -1;  // balls never meet each other
    body->CreateFixture(&fd);
    balls_.push_back(body);
  }

  static constexpr Vector2 kFrom{0.0f, StageLayout::THROWER_Y + 62.0f};
  engine::PhysicsSettings settings_;
  b2World world_;
  std::vector<b2Body*> balls_;
  bench::RawSpeedHold hold_;
  long subSteps_ = 0;
  std::vector<Vector2> home_;
  b2Body* floor_ = nullptr;
  std::vector<b2Body*> bricks_;
  std::vector<b2Body*> rethrow_;
  int frame_ = 0;
  int throws_ = 0;
};

// --- the timed runs -------------------------------------------------------------

void RunFrames(benchmark::State& state, bool effectTemplates, bool skills = false) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  const int balls = static_cast<int>(state.range(0));
  StageWorld world(balls, effectTemplates, skills);
  // The peak number of effects in play creeps up ever more slowly; the pools
  // are warm once they have not grown for a while.
  int frame = 0, calm = 0;
  for (std::size_t pooled = 0; frame < kMaxWarmUpFrames && (frame < kWarmUpFrames || calm < kSettledFrames);
       ++frame) {
    world.Step();
    const std::size_t now = world.pooledEffects();
    calm = now == pooled ? calm + 1 : 0;
    pooled = now;
  }
  world.Surge();
  for (int i = 0; i < kSurgeFrames; ++i, ++frame) world.Step();
  const std::size_t pooledBefore = world.pooledEffects();
  const std::vector<std::size_t> poolsBefore = world.poolSizes();
  const std::uint64_t before = bench::AllocationCount();
  long subSteps = 0;
  int allocatingFrames = 0;
  bench::TraceAllocations(std::getenv("FENNRICK_BENCH_TRACE_ALLOCS") != nullptr);
  for (auto _ : state) {
    const std::uint64_t at = bench::AllocationCount();
    world.Step();
    allocatingFrames += bench::AllocationCount() != at ? 1 : 0;
    subSteps += engine::PhysicsWorld::current()->lastSubSteps();
  }
  bench::TraceAllocations(false);
  const std::uint64_t allocs = bench::AllocationCount() - before;
  state.counters["substeps"] = static_cast<double>(subSteps) / static_cast<double>(state.iterations());
  const auto frames = static_cast<double>(state.iterations());
  // Every timed frame counts: the frames that allocated are reported, not left out.
  state.counters["allocs/frame"] = static_cast<double>(allocs) / frames;
  state.counters["allocating frames"] = allocatingFrames;
  if (std::getenv("FENNRICK_BENCH_POOLS") != nullptr) {
    const std::vector<std::size_t> after = world.poolSizes();
    std::fprintf(
        stderr,
        "pools grown in timed frames (merge, hit, explode, damage, player, crash, thunder, stop, fire):");
    for (std::size_t i = 0; i < after.size(); ++i) std::fprintf(stderr, " %zu", after[i] - poolsBefore[i]);
    std::fprintf(stderr, "; in play at the end:");
    for (int n : world.inPlay()) std::fprintf(stderr, " %d", n);
    std::fprintf(stderr, "\n");
  }
  state.counters["warmup"] = frame;
  state.counters["made"] = static_cast<double>(world.pooledEffects() - pooledBefore);
  state.counters["balls"] = world.ballsInFlight();
  state.counters["bricks"] = world.liveBricks();
  state.counters["effects"] = world.liveEffects();
  state.counters["fastest"] = world.fastest();
  if (!world.playing()) state.SkipWithError("the stage ended during the run");
}

void StageFrame(benchmark::State& state) { RunFrames(state, true); }
void StageFrameSkills(benchmark::State& state) { RunFrames(state, true, true); }
// The same with bare effects: taken, played and returned, but without their
// pictures, particles and animations, to tell their share of the frame.
void StageFrameBareEffects(benchmark::State& state) { RunFrames(state, false); }

void RawBoardStep(benchmark::State& state) {
  // The same bricks where the stage's spawner put them.
  std::vector<Vector2> hitBoxes = StageWorld(0).HitBoxes();
  RawBoard board(static_cast<int>(state.range(0)), hitBoxes);
  for (int i = 0; i < kWarmUpFrames; ++i) board.Step();
  const std::uint64_t before = bench::AllocationCount();
  const long subStepsBefore = board.subSteps();
  for (auto _ : state) board.Step();
  state.counters["allocs/step"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["substeps"] =
      static_cast<double>(board.subSteps() - subStepsBefore) / static_cast<double>(state.iterations());
  state.counters["fastest"] = board.fastest();
}

BENCHMARK(StageFrame)->Arg(200)->Arg(300)->Arg(1000)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(StageFrameSkills)->Arg(200)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(StageFrameBareEffects)
    ->Arg(200)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RawBoardStep)
    ->Arg(200)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
