// The balls as swept bodies: the runtime's exact sweep (Rigidbody2D of type
// Swept, through PhysicsWorld and its messages), the same sweep bare
// (SweptCircleStepper on plain arrays, no components), and raw Box2D with its
// defaults (time of impact, 8/3 iterations, bullets) on the same board.
//
// Boards (units, origin at the centre, y up), as bench/physics_bench.cpp builds them:
// - grid: walls 20 thick with inner faces at x = +-360 and y = +640, 64 bricks of
//   70 x 70 in 8 rows of 8, a floor sensor at y = -650 that throws a ball again
//   from (0, -560), balls of radius 12 thrown at 1,500 units/s;
// - stage: the usual stage scenario, walls 400 thick with inner faces at x = +-328
//   and y = +520, 64 bricks of 84 x 80 in rows of five 88 apart, each anywhere in
//   its column (they may touch or leave narrow gaps), swaying 40 units up and
//   down (moved by code every step), balls of radius 15 thrown from (0, -374).
// Balls ignore each other; throws spread from -60 to +60 degrees from straight up.
//
// Before each timed run the same stage runs untimed under engine::BoardCheck:
// escaped, ball-steps ending inside a brick, deepest overlap with a brick,
// passes through a brick, fastest ball against its throw speed. The timed
// loop reports time per step, brick hits and heap allocations per step.
//   FENNRICK_BENCH_REPS=3 taskset -c 3 build/release/bench/ballbody_bench
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "content/stage/StageLayout.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoardCheck.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"
#include "support/SweptBareStage.h"

namespace {

using engine::Vector2;
using Vellmora::content::StageLayout;

// Seconds per physics step. At 1,500 units/s a ball covers 30 units in one step, more than its own
// radius on either board.
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;
constexpr int kBallLayer = 8;
constexpr int kBrickLayer = 9;

// --- boards -------------------------------------------------------------------------

struct BoxSpec {
  // Centre and full width and height; code that needs half extents halves the size itself.
  Vector2 center;
  Vector2 size;
};

// One description feeds the three steppers and the check, so they run on the same geometry.
// RawStage and RuntimeStage keep a reference to it, so a board must outlive its stages.
struct Board {
  const char* name;
  std::vector<BoxSpec> walls;
  std::vector<BoxSpec> bricks;
  BoxSpec floor;
  Vector2 from;
  float radius;
  float speed;
  bool sways;
  // These go to BoardCheck as the limits of the playing field and have to agree with the boxes in
  // walls.
  float left, right, top;  // inner faces of the walls
};

Board GridBoard() {
  Board b{"grid",  {},     {},    {{0.0f, -650.0f}, {800.0f, 20.0f}}, {0.0f, -560.0f}, 12.0f, 1500.0f, false,
          -360.0f, 360.0f, 640.0f};
  const float t = 20.0f;
  // The walls lie outside the inner faces and overlap at the corners: the side walls are centred
  // at x = +-370 and are 1,320 high, and the top is 760 wide, so no gap is left where they meet.
  b.walls = {{{-360.0f - t * 0.5f, 0.0f}, {t, 1280.0f + 2.0f * t}},
             {{360.0f + t * 0.5f, 0.0f}, {t, 1280.0f + 2.0f * t}},
             {{0.0f, 640.0f + t * 0.5f}, {720.0f + 2.0f * t, t}}};
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      // Columns are 80 apart and rows 88, which leaves gaps of 10 and 18 between the 70 x 70
      // bricks, both narrower than a ball.
      b.bricks.push_back(
          {{-280.0f + 80.0f * static_cast<float>(col), 560.0f - 88.0f * static_cast<float>(row)}, {70, 70}});
    }
  }
  return b;
}

Board StageBoard() {
  const float t = StageLayout::WALL_THICKNESS, w = StageLayout::BOARD_HALF_WIDTH;
  // The floor's centre lies half a thickness below FLOOR_Y, so its upper face is exactly at that
  // height.
  Board b{"stage",
          {},
          {},
          {{0.0f, StageLayout::FLOOR_Y - t * 0.5f}, {1520.0f, t}},
          {0.0f, StageLayout::THROWER_Y + 62.0f},
          StageLayout::BALL_RADIUS,
          1500.0f,
          true,
          -w,
          w,
          StageLayout::TOP_WALL_Y};
  b.walls = {{{-w - t * 0.5f, 0.0f}, {t, 2080.0f}},
             {{w + t * 0.5f, 0.0f}, {t, 2080.0f}},
             {{0.0f, StageLayout::TOP_WALL_Y + t * 0.5f}, {1520.0f, t}}};
  // A fixed seed keeps the brick layout the same from run to run.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < 64; ++i) {
    const int row = i / 5, col = i % 5;
    // Each column is a band 112 wide in which the brick's centre may fall anywhere. Brick 7 is in
    // row 1, column 2: its y is -112 and its x lies between -56 and 56.
    const float x = -280.0f + 112.0f * (static_cast<float>(col) + unit(random));
    b.bricks.push_back({{x, -200.0f + 88.0f * static_cast<float>(row)}, {84.0f, 80.0f}});
  }
  return b;
}

// The boards are built once, on the first call, and live until the program ends, so the references
// caught by the registered benchmarks stay valid. The index must be 0 or 1.
const Board& BoardNamed(int i) {
  static const Board boards[] = {GridBoard(), StageBoard()};
  return boards[i];
}

// Depends on the step number alone, so a stepper and the check that follows it agree on where the
// bricks are. One swing takes about 126 steps, and a brick moves at most about 2 units in a step.
float Sway(const Board& b, int step) {
  return b.sways ? 40.0f * std::sin(static_cast<float>(step) * 0.05f) : 0.0f;
}

Vector2 BrickAt(const Board& b, std::size_t i, int step) {
  return b.bricks[i].center + Vector2{0.0f, Sway(b, step)};
}

// The check wants half extents, hence the halved size. Refilling the caller's vector lets its
// storage be used again on the next step.
void BrickBoxes(const Board& b, int step, std::vector<engine::CheckBox>& out) {
  out.clear();
  for (std::size_t i = 0; i < b.bricks.size(); ++i)
    out.push_back({BrickAt(b, i, step), b.bricks[i].size * 0.5f});
}

// The first throws spread evenly, later ones follow a golden-ratio sequence, the same for every stepper.
float FirstAngle(int i, int n) {
  // A single ball goes straight up, which also avoids dividing by zero. With 50 balls the first
  // leaves at -60 degrees and the last at +60.
  return n > 1 ? -60.0f + 120.0f * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}
float RethrowAngle(int k) {
  const double f = std::fmod(0.6180339887498949 * static_cast<double>(k + 1), 1.0);
  return -60.0f + 120.0f * static_cast<float>(f);
}
// The angle is measured from straight up, so sine gives x and cosine gives y: 0 degrees yields (0,
// speed).
Vector2 Throw(float degreesFromUp, float speed) {
  const float r = degreesFromUp * 0.017453292519943295f;
  return {std::sin(r) * speed, std::cos(r) * speed};
}

// --- raw Box2D with its defaults ----------------------------------------------------------

b2Vec2 M(Vector2 v) { return {v.x / 100.0f, v.y / 100.0f}; }
// Converts back from Box2D's scale, where 100 board units are one length unit: a ball of radius 12
// is 0.12 there. Values cross between the scales through M and this function, except box sizes and
// the ball radius, which are divided in place.
Vector2 U(b2Vec2 v) { return {v.x * 100.0f, v.y * 100.0f}; }

// Runs the board in a plain b2World and listens to its contacts. The callback only counts hits and
// notes which balls reached the floor; Step throws those again once the world has finished.
class RawStage : public b2ContactListener {
 public:
  // Stored in each fixture's user data so that BeginContact can tell what met. Numbering starts at
  // 1 because untouched user data is 0.
  enum Tag : std::uintptr_t { kBall = 1, kBrick, kFloor, kWall };

  RawStage(const Board& board, int n) : board_(board), world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactListener(this);
    for (const BoxSpec& w : board.walls) AddBox(w, kWall, false);
    for (const BoxSpec& b : board.bricks) bricks_.push_back(AddBox(b, kBrick, false));
    AddBox(board.floor, kFloor, true);
    for (int i = 0; i < n; ++i) AddBall(Throw(FirstAngle(i, n), board.speed));
    // Room for each ball once, so noting floor contacts need not allocate inside the timed loop.
    rethrow_.reserve(static_cast<std::size_t>(n));
  }

  // The counter goes up first, so after the call step() names the sway position the bricks had
  // during this step, which is what Check compares against.
  void Step() {
    ++step_;
    if (board_.sways) {
      // The bricks are static bodies moved by hand, so they carry no velocity and a ball bounces
      // off them as if they stood still.
      for (std::size_t i = 0; i < bricks_.size(); ++i)
        bricks_[i]->SetTransform(M(BrickAt(board_, i, step_)), 0.0f);
    }
    world_.Step(kStep, 8, 3);
    // Box2D locks the world while it steps and bodies cannot be moved from a contact callback, so
    // the balls noted there are thrown again here.
    for (b2Body* b : rethrow_) {
      b->SetTransform(M(board_.from), 0.0f);
      b->SetLinearVelocity(M(Throw(RethrowAngle(throws_++), board_.speed)));
    }
    rethrow_.clear();
  }
  int step() const { return step_; }
  std::size_t balls() const { return balls_.size(); }
  Vector2 position(std::size_t i) const { return U(balls_[i]->GetPosition()); }
  float speed(std::size_t i) const { return U(balls_[i]->GetLinearVelocity()).magnitude(); }
  long hits = 0;

 private:
  b2Body* AddBox(const BoxSpec& s, Tag tag, bool sensor) {
    b2BodyDef def;
    def.position = M(s.center);
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape shape;
    // SetAsBox takes half extents, so the full size is divided by 2 and by 100 at once: 70 units
    // become 0.35.
    shape.SetAsBox(s.size.x / 200.0f, s.size.y / 200.0f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.userData.pointer = tag;
    body->CreateFixture(&fd);
    return body;
  }

  void AddBall(Vector2 velocity) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = M(board_.from);
    def.linearVelocity = M(velocity);
    def.fixedRotation = true;
    def.bullet = true;
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = board_.radius / 100.0f;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    // Box2D combines friction as a geometric mean and restitution as the larger value, so 0 and 1
    // on the ball alone decide the contact: no drag along a face and no speed lost in a bounce,
    // whatever the walls and bricks have.
    fd.friction = 0.0f;
    fd.restitution = 1.0f;
    fd.filter.groupIndex = -1;  // balls never meet each other
    fd.userData.pointer = kBall;
    body->CreateFixture(&fd);
    balls_.push_back(body);
  }

  // Either fixture of a contact may be the ball, so both tags are looked at. A ball on the floor
  // has its body queued for Step.
  void BeginContact(b2Contact* c) override {
    const std::uintptr_t a = c->GetFixtureA()->GetUserData().pointer;
    const std::uintptr_t b = c->GetFixtureB()->GetUserData().pointer;
    if (a != kBall && b != kBall) return;
    const std::uintptr_t other = a == kBall ? b : a;
    if (other == kBrick) ++hits;
    if (other == kFloor) rethrow_.push_back((a == kBall ? c->GetFixtureA() : c->GetFixtureB())->GetBody());
  }

  const Board& board_;
  b2World world_;
  // The world owns the bodies; these pointers are valid as long as world_ is.
  std::vector<b2Body*> balls_;
  std::vector<b2Body*> bricks_;
  std::vector<b2Body*> rethrow_;
  int step_ = 0;
  int throws_ = 0;
};

// --- the runtime's swept bodies -----------------------------------------------------------

struct Counters {
  // Shared by the components of one RuntimeStage through plain pointers. The stage owns it and
  // must set board before a ball can reach the floor.
  long hits = 0;
  int throws = 0;
  const Board* board = nullptr;
};

// Sits on each ball and tells bricks from walls by layer, so bounces off walls are not counted.
struct BallCounter : engine::Behaviour {
  Counters* counters = nullptr;
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    if (c.collider()->gameObject()->layer() == kBrickLayer) ++counters->hits;
  }
};

// Sits on the floor trigger. Unlike RawStage it moves the ball right inside the message, with no
// queue, and it uses the same sequence of angles. A collider without a rigidbody is ignored.
struct Rethrow : engine::Behaviour {
  Counters* counters = nullptr;
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    engine::Rigidbody2D* rb = other->attachedRigidbody();
    if (rb == nullptr) return;
    rb->set_position(counters->board->from);
    rb->set_velocity(Throw(RethrowAngle(counters->throws++), counters->board->speed));
  }
};

// Gets no Rigidbody2D, only a collider, so code has to move it through its transform. Walls and
// the floor keep the default layer 0.
engine::GameObject* StaticBox(const BoxSpec& s, const char* name, int layer = 0, bool trigger = false) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->set_layer(layer);
  go->transform()->set_position({s.center.x, s.center.y, 0.0f});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(s.size);
  box->set_isTrigger(trigger);
  return go;
}

// Builds the board from game objects and steps the whole runtime. It offers the same Step, step,
// balls, position and speed as RawStage, which the Check and Run templates rely on.
class RuntimeStage {
 public:
  RuntimeStage(const Board& board, int n)
      : board_(board), runtime_(bench::RunFolder::Options()), physics_(Settings()) {
    // Balls pass through each other, as the negative group index arranges in RawStage.
    physics_.IgnoreLayerCollision(kBallLayer, kBallLayer);
    counters_.board = &board;
    for (const BoxSpec& w : board.walls) StaticBox(w, "wall");
    for (const BoxSpec& b : board.bricks) bricks_.push_back(StaticBox(b, "brick", kBrickLayer)->transform());
    // The component needs its counters before the first step, since its trigger message reads the
    // board and the throw count through them.
    StaticBox(board.floor, "floor", 0, true)->AddComponent<Rethrow>()->counters = &counters_;
    for (int i = 0; i < n; ++i) AddBall(Throw(FirstAngle(i, n), board.speed));
  }

  void Step() {
    ++step_;
    if (board_.sways) {
      for (std::size_t i = 0; i < bricks_.size(); ++i) {
        const Vector2 p = BrickAt(board_, i, step_);
        bricks_[i]->set_position({p.x, p.y, 0.0f});
      }
    }
    // Times a full runtime frame with its component messages; comparing it with the bare stage
    // shows what they add to the sweep.
    runtime_.Step(kStep);
  }
  int step() const { return step_; }
  std::size_t balls() const { return balls_.size(); }
  Vector2 position(std::size_t i) const { return balls_[i]->position(); }
  float speed(std::size_t i) const { return balls_[i]->velocity().magnitude(); }
  long hits() const { return counters_.hits; }

 private:
  // Gravity is switched off as in RawStage, so balls fly straight between bounces and keep their
  // throw speed.
  static engine::PhysicsSettings Settings() {
    engine::PhysicsSettings s;
    s.gravity = {0.0f, 0.0f};
    return s;
  }

  // Balls are added in the same order and with the same angles as in RawStage, so ball i starts
  // out alike on both.
  void AddBall(Vector2 velocity) {
    engine::GameObject* go = engine::GameObject::Create("ball");
    go->set_layer(kBallLayer);
    go->transform()->set_position({board_.from.x, board_.from.y, 0.0f});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->set_bodyType(engine::RigidbodyType2D::Swept);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->set_radius(board_.radius);
    go->AddComponent<BallCounter>()->counters = &counters_;
    rb->set_velocity(velocity);
    balls_.push_back(rb);
  }

  const Board& board_;
  engine::Runtime runtime_;
  engine::PhysicsWorld physics_;
  Counters counters_;
  std::vector<engine::Transform*> bricks_;
  std::vector<engine::Rigidbody2D*> balls_;
  int step_ = 0;
};

// --- the same sweep, bare ----------------------------------------------------------------

// The shared bare stage (bench/support/SweptBareStage) on this benchmark's board.
bench::SweptBareStage::Board BareBoard(const Board& b) {
  // Carries over the boxes, throw point, radius, speed and sway; the name and inner wall faces are
  // left behind, as only the reports and the check use them.
  bench::SweptBareStage::Board out;
  const auto copy = [](const std::vector<BoxSpec>& from, std::vector<bench::SweptBareStage::Box>& to) {
    for (const BoxSpec& s : from) to.push_back({s.center, s.size});
  };
  copy(b.walls, out.walls);
  copy(b.bricks, out.bricks);
  out.floor = {b.floor.center, b.floor.size};
  out.from = b.from;
  out.radius = b.radius;
  out.speed = b.speed;
  out.sways = b.sways;
  return out;
}

using BenchBoard = Board;

// Inside this class plain Board would mean the base class's nested type, so the constructor takes
// this benchmark's board under the name BenchBoard.
class BareStage : public bench::SweptBareStage {
 public:
  BareStage(const BenchBoard& board, int n) : SweptBareStage(BareBoard(board), n) {}
};

// --- runs ----------------------------------------------------------------------------------

long HitsOf(const RawStage& s) { return s.hits; }
// RuntimeStage has hits as a method and the other two as a field; these overloads hide the
// difference from Run.
long HitsOf(const RuntimeStage& s) { return s.hits(); }
long HitsOf(const BareStage& s) { return s.hits; }

// Plays a fresh stage and hands the check each ball's path over one step, together with the bricks
// as they stood in that step.
template <typename Stage>
engine::BoardCheck Check(const Board& board, int n, int steps) {
  Stage stage(board, n);
  engine::BoardCheck check(board.radius, board.speed, board.left, board.right, board.top);
  std::vector<Vector2> before(stage.balls());
  std::vector<engine::CheckBox> bricks;
  // A step at throw speed covers 30 units, so the limit is 45.
  const float maxTravel = board.speed * kStep * 1.5f;  // further is a throw again
  for (int step = 0; step < steps; ++step) {
    // Positions have to be copied before the step, because the stage keeps only the current ones.
    for (std::size_t i = 0; i < before.size(); ++i) before[i] = stage.position(i);
    stage.Step();
    BrickBoxes(board, stage.step(), bricks);
    for (std::size_t i = 0; i < before.size(); ++i) {
      check.Ball(static_cast<int>(i), before[i], stage.position(i), stage.speed(i), maxTravel, bricks);
    }
  }
  return check;
}

// The check plays on a stage of its own before the timing loop starts, so its cost stays out of
// the result and the timed stage begins fresh.
template <typename Stage>
void Run(benchmark::State& state, const Board& board, int checkSteps) {
  const int n = static_cast<int>(state.range(0));
  const engine::BoardCheck check = Check<Stage>(board, n, checkSteps);
  Stage stage(board, n);
  // Two simulated seconds let balls spread and buffers grow before the hit and allocation
  // baselines are read.
  for (int i = 0; i < kWarmUpSteps; ++i) stage.Step();
  const long hitsBefore = HitsOf(stage);
  const std::uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) stage.Step();
  // The iteration count is read after the loop, when it equals the number of steps taken, and
  // turns the totals into averages per step.
  const auto steps = static_cast<double>(state.iterations());
  state.counters["hits/step"] = static_cast<double>(HitsOf(stage) - hitsBefore) / steps;
  state.counters["allocs/step"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / steps;
  state.counters["escaped"] = static_cast<double>(check.escaped());
  state.counters["inside"] = static_cast<double>(check.insideSteps());
  state.counters["deepest"] = static_cast<double>(check.deepest());
  state.counters["through"] = static_cast<double>(check.through());
  state.counters["fastest"] = static_cast<double>(check.fastestRatio());
  state.counters["exact"] = check.exact() ? 1.0 : 0.0;
}

void Register() {
  const char* reps = std::getenv("FENNRICK_BENCH_REPS");
  // Text that is not a number becomes 0, which, like 1, leaves the rows without repetitions.
  const int repetitions = reps != nullptr ? std::atoi(reps) : 1;
  for (int boardIndex : {0, 1}) {
    const Board& board = BoardNamed(boardIndex);
    for (int n : {50, 200, 1000}) {
      // Neighbouring rows of one size see the same machine load.
      const std::string suffix = std::string("/") + board.name;
      // Iteration counts are fixed so that the rows of a stepper simulate a known stretch: 3,000
      // steps are 60 s of play. Box2D gets fewer steps, both here and in its check, and just 200
      // timed ones with 1,000 balls.
      benchmark::internal::Benchmark* rows[] = {
          benchmark::RegisterBenchmark(("Box2DDefaults" + suffix).c_str(),
                                       [&board](benchmark::State& s) { Run<RawStage>(s, board, 500); })
              ->Iterations(n >= 1000 ? 200 : 1000),
          benchmark::RegisterBenchmark(("SweptRuntime" + suffix).c_str(),
                                       [&board](benchmark::State& s) { Run<RuntimeStage>(s, board, 3000); })
              ->Iterations(3000),
          benchmark::RegisterBenchmark(("SweptBare" + suffix).c_str(),
                                       [&board](benchmark::State& s) { Run<BareStage>(s, board, 3000); })
              ->Iterations(3000),
      };
      for (benchmark::internal::Benchmark* b : rows) {
        // The ball count reaches Run as state.range(0) and is added to the row's name.
        b->Arg(n)->Unit(benchmark::kMicrosecond);
        // Repeated rows report only aggregates such as mean and median, not the single runs.
        if (repetitions > 1) b->Repetitions(repetitions)->ReportAggregatesOnly(true);
      }
    }
  }
}

}  // namespace

// Written out instead of using BENCHMARK_MAIN because the rows are registered at run time:
// Register has to come before RunSpecifiedBenchmarks, or there would be nothing to run.
int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  benchmark::Initialize(&argc, argv);
  // Flags the library does not know end the program with 1 before a board is built.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
