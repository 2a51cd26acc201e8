// A boss-dungeon frame on the whole engine: N balls in flight at the boss of
// dungeon 1 and its escorts, the thrower's balls bouncing among them with
// their hit sparks and damage numbers, the boss climbing inside the field.
// Each frame is one fixed step plus the frame's update (drawing left out: the
// null display). Reported: time and heap allocations per frame after warm-up,
// and the allocations of the frames in which no effect pool grew.
//
// Scenario: the shipped stage screen readied as boss dungeon 1; the field
// held still with its boss in the middle column at y -200 and ten escort rows
// (four or five escorts each) laid out by the dungeon's own spawner from row 2
// up, 88 apart, the upper rows still above the board as in play; boss and escorts with hit points enough
// never to fall, so the frame is the same for ever. N balls thrown at 1,500 units/s between -60 and +60
// degrees from straight up, every ball that leaves through the floor thrown again at once (later throws
// follow a golden-ratio sequence of angles).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/stage/StageSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/stage/Ball.h"
#include "game/stage/Brick.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickBossController.h"
#include "game/stage/EffectManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameManager.h"
#include "game/stage/Player.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using engine::Vector2;
using Vellmora::content::StageSession;

constexpr double kFrame = 0.02;
constexpr int kWarmUpFrames = 6000;
constexpr int kTimedFrames = 1500;
constexpr float kThrowSpeed = 1500.0f;
constexpr int kEscortRows = 10;
constexpr float kLowestRowY = -200.0f;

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

class BossWorld {
 public:
  explicit BossWorld(int balls) {
    StageSession::Options o;
    o.host.runtime.dataDir = bench::RunFolder::Fresh("boss");
    o.host.runtime.seed = 1;
    session_ = std::make_unique<StageSession>(o);
    if (!session_->Boot()) {
      std::fprintf(stderr, "boss_bench: %s\n", session_->error().c_str());
      std::exit(1);
    }
    Vellmora::GameManager* gm = Vellmora::GameManager::Instance();
    gm->brickMoveSpeed = 0.0f;  // the field and the boss stand still
    gm->brickRandomSpeed = {0.0f, 0.0f};
    gm->brickBossAppearSpeed = 1.0f;
    gm->initBallRateOfFire = 0.001f;  // the bench throws the balls itself
    gm->increaseateOfFire = 0.0f;
    gm->brickInitHP = 1 << 20;
    gm->brickIncreaseHPPerStage = 0;
    gm->brickCountInRow = {4, 6};
    session_->StartBoss(1);
    Vellmora::BrickBossController* c = session_->scene().brickBossController;
    for (int row = 0; row < kEscortRows; ++row) c->Spawn(1);
    c->transform()->set_localPosition({0.0f, kLowestRowY, c->transform()->localPosition().z});
    Vellmora::Player* player = session_->scene().player;
    for (int i = 0; i < balls; ++i) Launch(player->GetBallFromPool(), FirstAngle(i, balls));
    balls_ = balls;
  }

  void Step() {
    session_->host().Step(kFrame);
    Rethrow();
  }

  // Effects made so far, hidden or not: the pools' total size.
  std::size_t pooledEffects() const {
    const Vellmora::EffectManager& m = *session_->scene().effects;
    return m.listMergeObject().size() + m.listBallHit().size() + m.listExplodeBrick().size() +
           m.listBrickDamage().size() + m.listPlayerDamage().size() + m.listBrickCrashWall().size();
  }
  bool playing() const { return session_->scene().game->eState() == Vellmora::Game::E_State::PLAYING; }
  int ballsInFlight() const { return session_->scene().player->ballsInFlight(); }
  int escorts() const {
    int n = 0;
    for (const auto& b : session_->scene().brickBossController->brickPool())
      n += b && b->IsShowInHierachy() ? 1 : 0;
    return n;
  }
  bool bossOut() const {
    const Vellmora::BrickBoss* boss = session_->scene().brickBossController->brickBoss();
    return boss != nullptr && boss->IsShowInHierachy();
  }

 private:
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

  std::unique_ptr<StageSession> session_;
  int balls_ = 0;
  int throws_ = 0;
};

void BossFrame(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  BossWorld world(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpFrames; ++i) world.Step();
  const std::uint64_t before = bench::AllocationCount();
  // Allocations of the frames in which no effect pool grew: what play costs
  // apart from a new peak of effects in play.
  std::uint64_t steadyAllocs = 0;
  int steadyFrames = 0;
  for (auto _ : state) {
    const std::size_t pooled = world.pooledEffects();
    const std::uint64_t at = bench::AllocationCount();
    world.Step();
    if (world.pooledEffects() == pooled) {
      steadyAllocs += bench::AllocationCount() - at;
      ++steadyFrames;
    }
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["allocs/steady frame"] =
      steadyFrames > 0 ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["balls"] = world.ballsInFlight();
  state.counters["escorts"] = world.escorts();
  if (!world.bossOut() || !world.playing()) state.SkipWithError("the dungeon ended during the run");
}

BENCHMARK(BossFrame)->Arg(200)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
