// The stage's physics, run through the runtime and in raw Box2D side by side, for
// several physics configurations. Before timing, each configuration is checked
// against the guarantees the stage needs (speed kept over 1,000 bounces, no
// tunnelling at 3,000 units/s, both bricks of a seam reported) and the results
// are printed as a table; the timed runs then report time per step, ball-brick
// contacts and heap allocations per step.
//
// Scenario (units, 720 x 1280 board, origin at the centre, y up): static walls
// at x = +-360 and y = +640, a floor sensor at y = -640 that throws any ball
// touching it again from (0, -560), 64 static 70 x 70 bricks in 8 rows of 8
// (x from -280 to 280, rows 88 apart from y = 560 down) and N balls of radius 12
// that ignore each other, without gravity, bounciness 1, friction 0, continuous
// collision, thrown at 1,500 units/s between -60 and +60 degrees from straight up.
//
// The stage board (rows named "stage-board"): the usual stage scenario as the
// stage benchmark plays it, walls 400 thick with inner faces at x = +-328 and
// y = +520, a floor sensor below y = -505, 64 bricks of 84 x 80 in rows of
// five 88 apart from y = -200 up, each anywhere in its column of 112 (so they
// may touch or leave narrow gaps), swaying 40 units up and down, and balls of
// radius 15 thrown from (0, -374). The "stage" configuration is exactly what
// the stage ships (StageSceneBuilder::Physics: sub-steps of at most a ball's
// radius), "stage-travel100" the same with the sub-steps of up to 100 units it
// shipped before; before the timed runs their exactness
// on this board is printed: over 60 s at 50, 200 and 1,000 balls and at the
// throw speeds of the benchmark and of the top speed level.
//
// The swept ball body (rows "Runtime/swept", "Runtime/stage-board/swept"): the
// balls as Rigidbody2D of type Swept, moved by the runtime's exact sweep
// (SweptBodyPass) instead of Box2D, and its algorithm bare on plain data
// ("Bare/swept", "Bare/stage-board/swept"; bench/support/SweptBareStage, shared
// with ballbody_bench, which also checks their exactness).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/stage/StageLayout.h"
#include "content/stage/StageSceneBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoardCheck.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CountingAllocator.h"
#include "support/RawSpeedHold.h"
#include "support/RunFolder.h"
#include "support/SweptBareStage.h"

namespace {

using engine::PhysicsSettings;
using engine::Vector2;
using Vellmora::content::StageLayout;

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;
constexpr int kTimedSteps = 3000;
constexpr float kThrowSpeed = 1500.0f;
constexpr float kBallRadius = 12.0f;
constexpr Vector2 kThrowFrom{0.0f, -560.0f};
constexpr int kBallLayer = 8;
constexpr int kBrickLayer = 9;

// --- configurations -------------------------------------------------------------

struct Config {
  const char* name;
  PhysicsSettings settings;
  float wallThickness;
  bool swept = false;  // balls of type Swept (SweptBodyPass) instead of Box2D bodies
};

PhysicsSettings Make(bool toi, int velocity, int position, int subSteps, float travel) {
  PhysicsSettings s;
  s.gravity = {0.0f, 0.0f};
  s.timeOfImpact = toi;
  s.velocityIterations = velocity;
  s.positionIterations = position;
  s.subSteps = subSteps;
  s.maxTravelPerSubStep = travel;
  return s;
}

// What a PhysicsWorld uses unless told otherwise (time of impact, 4/2 iterations, one step).
PhysicsSettings EngineDefault() {
  PhysicsSettings s;
  s.gravity = {0.0f, 0.0f};
  return s;
}

// What the stage ships, over the engine's default.
PhysicsSettings StageShips() { return Vellmora::content::StageSceneBuilder::Physics(EngineDefault()); }
// What the stage shipped before: sub-steps of up to 100 units, one sub-step a
// step at every throw speed. Not exact on the stage board (balls pass through
// bricks, sit in them and, at the top speed level, leave the board); kept as
// the measure of what exactness costs.
PhysicsSettings StageTravel100() {
  PhysicsSettings s = StageShips();
  s.maxTravelPerSubStep = 100.0f;
  return s;
}
// The other exact candidate: time of impact with the speed hold.
PhysicsSettings ToiHold() {
  PhysicsSettings s = EngineDefault();
  s.staticBouncesAddNoSpeed = true;
  return s;
}

const std::vector<Config>& Configs() {
  static const std::vector<Config> configs = {
      {"box2d-defaults", Make(true, 8, 3, 1, 0.0f), 20.0f},
      {"engine-default", EngineDefault(), 20.0f},
      {"toi-iter2/1", Make(true, 2, 1, 1, 0.0f), 20.0f},
      {"toi-substeps2-iter4/2", Make(true, 4, 2, 2, 0.0f), 20.0f},
      {"discrete", Make(false, 8, 3, 1, 0.0f), 20.0f},
      {"discrete-wall100", Make(false, 8, 3, 1, 0.0f), 100.0f},
      {"substeps2", Make(false, 8, 3, 2, 0.0f), 20.0f},
      {"substeps2-wall100", Make(false, 8, 3, 2, 0.0f), 100.0f},
      {"substeps3", Make(false, 8, 3, 3, 0.0f), 20.0f},
      {"travel20", Make(false, 8, 3, 1, 20.0f), 20.0f},
      {"travel10-iter2/1", Make(false, 2, 1, 1, 10.0f), 20.0f},
      {"stage", StageShips(), 20.0f},
      {"stage-travel100", StageTravel100(), 20.0f},
  };
  return configs;
}

// Directions in degrees from straight up: the first throws spread evenly, later
// throws follow a golden-ratio sequence so both implementations draw the same ones.
float FirstAngle(int i, int n) {
  return n > 1 ? -60.0f + 120.0f * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}
float RethrowAngle(int k) {
  double f = std::fmod(0.6180339887498949 * static_cast<double>(k + 1), 1.0);
  return -60.0f + 120.0f * static_cast<float>(f);
}
Vector2 Throw(float degreesFromUp, float speed) {
  float r = degreesFromUp * 0.017453292519943295f;
  return {std::sin(r) * speed, std::cos(r) * speed};
}

struct BoxSpec {
  Vector2 center;
  Vector2 size;
};

enum class Board { Grid, Stage };

// Where the balls start and how big they are, by board.
Vector2 ThrowFrom(Board b) {
  return b == Board::Grid ? kThrowFrom : Vector2{0.0f, StageLayout::THROWER_Y + 62.0f};
}
float BallRadius(Board b) { return b == Board::Grid ? kBallRadius : StageLayout::BALL_RADIUS; }
// The field's sway on the stage board, as the stage benchmark moves it.
float Sway(Board b, int step) {
  return b == Board::Grid ? 0.0f : 40.0f * std::sin(static_cast<float>(step) * 0.05f);
}

std::vector<BoxSpec> Walls(float t) {
  return {{{-360.0f - t * 0.5f, 0.0f}, {t, 1280.0f + 2.0f * t}},
          {{360.0f + t * 0.5f, 0.0f}, {t, 1280.0f + 2.0f * t}},
          {{0.0f, 640.0f + t * 0.5f}, {720.0f + 2.0f * t, t}}};
}
constexpr BoxSpec kFloor{{0.0f, -650.0f}, {800.0f, 20.0f}};

std::vector<BoxSpec> StageWalls() {
  const float t = StageLayout::WALL_THICKNESS, w = StageLayout::BOARD_HALF_WIDTH;
  return {{{-w - t * 0.5f, 0.0f}, {t, 2080.0f}},
          {{w + t * 0.5f, 0.0f}, {t, 2080.0f}},
          {{0.0f, StageLayout::TOP_WALL_Y + t * 0.5f}, {1520.0f, t}}};
}
BoxSpec StageFloor() {
  const float t = StageLayout::WALL_THICKNESS;
  return {{0.0f, StageLayout::FLOOR_Y - t * 0.5f}, {1520.0f, t}};
}
// 64 bricks in rows of five 88 apart from y -200 up, each anywhere in its column.
std::vector<BoxSpec> StageBricks() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<BoxSpec> out;
  for (int i = 0; i < 64; ++i) {
    const int row = i / 5, col = i % 5;
    const float x = -280.0f + 112.0f * (static_cast<float>(col) + unit(random));
    out.push_back({{x, -200.0f + 88.0f * static_cast<float>(row)}, {84.0f, 80.0f}});
  }
  return out;
}

std::vector<BoxSpec> Bricks();
std::vector<BoxSpec> WallsOf(Board b, float t) { return b == Board::Grid ? Walls(t) : StageWalls(); }
std::vector<BoxSpec> BricksOf(Board b) { return b == Board::Grid ? Bricks() : StageBricks(); }
BoxSpec FloorOf(Board b) { return b == Board::Grid ? kFloor : StageFloor(); }

std::vector<BoxSpec> Bricks() {
  std::vector<BoxSpec> out;
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      out.push_back(
          {{-280.0f + 80.0f * static_cast<float>(col), 560.0f - 88.0f * static_cast<float>(row)}, {70, 70}});
    }
  }
  return out;
}

// --- raw Box2D ------------------------------------------------------------------

b2Vec2 M(Vector2 v) { return {v.x / 100.0f, v.y / 100.0f}; }

// The same stage written directly against Box2D, as a game without our runtime
// would; with the configuration's sub-step rule and speed hold, as the runtime steps.
class RawStage : public b2ContactListener {
 public:
  enum Tag : std::uintptr_t { kBall = 1, kBrick, kFloorTag, kWall };

  RawStage(const Config& config, int n, Board board = Board::Grid, float speed = kThrowSpeed)
      : settings_(config.settings), board_(board), speed_(speed), world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactListener(this);
    world_.SetContinuousPhysics(settings_.timeOfImpact);
    for (const BoxSpec& w : WallsOf(board, config.wallThickness)) AddBox(w, kWall, false);
    for (const BoxSpec& b : BricksOf(board)) {
      AddBox(b, kBrick, false);
      brickHomes_.push_back(b.center);
    }
    AddBox(FloorOf(board), kFloorTag, true);
    for (int i = 0; i < n; ++i) AddBall(Throw(FirstAngle(i, n), speed_));
    rethrow_.reserve(static_cast<std::size_t>(n));
  }

  void Step() {
    ++step_;
    if (board_ == Board::Stage) {
      const float sway = Sway(board_, step_);
      for (std::size_t i = 0; i < bricks_.size(); ++i)
        bricks_[i]->SetTransform(M({brickHomes_[i].x, brickHomes_[i].y + sway}), 0.0f);
    }
    const int n = SubSteps();
    for (int i = 0; i < n; ++i) {
      if (settings_.staticBouncesAddNoSpeed) hold_.Note(balls_);
      world_.Step(kStep / static_cast<float>(n), settings_.velocityIterations, settings_.positionIterations);
      if (settings_.staticBouncesAddNoSpeed) hold_.Hold(balls_);
    }
    for (b2Body* b : rethrow_) {
      b->SetTransform(M(ThrowFrom(board_)), 0.0f);
      b->SetLinearVelocity(M(Throw(RethrowAngle(throws_++), speed_)));
    }
    rethrow_.clear();
  }

  long contacts = 0;
  const b2World& box2d() const { return world_; }

 private:
  void AddBox(const BoxSpec& s, Tag tag, bool sensor) {
    b2BodyDef def;
    def.position = M(s.center);
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(s.size.x / 200.0f, s.size.y / 200.0f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = sensor;
    fd.friction = 0.4f;
    fd.userData.pointer = tag;
    body->CreateFixture(&fd);
    if (tag == kBrick) bricks_.push_back(body);
  }

  void AddBall(Vector2 velocity) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = M(ThrowFrom(board_));
    def.linearVelocity = M(velocity);
    def.fixedRotation = true;
    def.bullet = settings_.timeOfImpact;
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = BallRadius(board_) / 100.0f;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = 0.0f;
    fd.restitution = 1.0f;
    fd.filter.groupIndex = -1;  // balls never meet each other
    fd.userData.pointer = kBall;
    body->CreateFixture(&fd);
    // 1 kg, as a Rigidbody2D weighs by default: the time-of-impact solver's work depends on it.
    b2MassData md;
    body->GetMassData(&md);
    md.mass = 1.0f;
    md.I = 0.0f;
    body->SetMassData(&md);
    balls_.push_back(body);
  }

  int SubSteps() const {
    int n = std::max(1, settings_.subSteps);
    if (settings_.maxTravelPerSubStep <= 0.0f) return n;
    float fastest = 0.0f;
    for (const b2Body* b : balls_) fastest = std::max(fastest, b->GetLinearVelocity().LengthSquared());
    auto needed =
        static_cast<int>(std::ceil(std::sqrt(fastest) * 100.0f * kStep / settings_.maxTravelPerSubStep));
    return std::clamp(needed, n, std::max(n, settings_.maxSubSteps));
  }

  void BeginContact(b2Contact* c) override {
    std::uintptr_t a = c->GetFixtureA()->GetUserData().pointer;
    std::uintptr_t b = c->GetFixtureB()->GetUserData().pointer;
    if (a != kBall && b != kBall) return;
    std::uintptr_t other = a == kBall ? b : a;
    b2Body* ball = (a == kBall ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
    if (other == kBrick) ++contacts;
    if (other == kFloorTag) rethrow_.push_back(ball);
  }

  PhysicsSettings settings_;
  Board board_;
  float speed_;
  b2World world_;
  std::vector<b2Body*> balls_;
  std::vector<b2Body*> bricks_;
  std::vector<Vector2> brickHomes_;
  std::vector<b2Body*> rethrow_;
  bench::RawSpeedHold hold_;
  int step_ = 0;
  int throws_ = 0;
};

// --- through the runtime ------------------------------------------------------------

struct Counters {
  long contacts = 0;
  int throws = 0;
  Vector2 from = kThrowFrom;
  float speed = kThrowSpeed;
};

// On every ball: counts the bricks it starts touching.
struct BallCounter : engine::Behaviour {
  Counters* counters = nullptr;
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    if (counters != nullptr && c.collider()->gameObject()->layer() == kBrickLayer) ++counters->contacts;
  }
};

// On the floor sensor: throws every ball that touches it again.
struct Rethrow : engine::Behaviour {
  Counters* counters = nullptr;
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    engine::Rigidbody2D* rb = other->attachedRigidbody();
    if (rb == nullptr) return;
    rb->set_position(counters->from);
    rb->set_velocity(Throw(RethrowAngle(counters->throws++), counters->speed));
  }
};

engine::GameObject* StaticBox(const BoxSpec& s, const char* name, int layer = 0, bool trigger = false) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->set_layer(layer);
  go->transform()->set_position({s.center.x, s.center.y, 0.0f});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(s.size);
  box->set_isTrigger(trigger);
  return go;
}

engine::Rigidbody2D* RuntimeBall(Vector2 at, Vector2 velocity, Counters* counters,
                                 float radius = kBallRadius) {
  engine::GameObject* go = engine::GameObject::Create("ball");
  go->set_layer(kBallLayer);
  go->transform()->set_position({at.x, at.y, 0.0f});
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  rb->set_gravityScale(0.0f);
  rb->set_freezeRotation(true);
  rb->set_collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
  auto* circle = go->AddComponent<engine::CircleCollider2D>();
  circle->set_radius(radius);
  circle->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});
  go->AddComponent<BallCounter>()->counters = counters;
  rb->set_velocity(velocity);
  return rb;
}

class RuntimeStage {
 public:
  RuntimeStage(const Config& config, int n, Board board = Board::Grid, float speed = kThrowSpeed)
      : runtime_(bench::RunFolder::Options()), physics_(config.settings), board_(board) {
    physics_.IgnoreLayerCollision(kBallLayer, kBallLayer);
    counters_.from = ThrowFrom(board);
    counters_.speed = speed;
    for (const BoxSpec& w : WallsOf(board, config.wallThickness)) StaticBox(w, "wall");
    for (const BoxSpec& b : BricksOf(board)) {
      bricks_.push_back(StaticBox(b, "brick", kBrickLayer)->transform());
      homes_.push_back(b);
    }
    StaticBox(FloorOf(board), "floor", 0, true)->AddComponent<Rethrow>()->counters = &counters_;
    for (int i = 0; i < n; ++i)
      balls_.push_back(
          RuntimeBall(counters_.from, Throw(FirstAngle(i, n), speed), &counters_, BallRadius(board)));
    if (config.swept) {
      for (engine::Rigidbody2D* rb : balls_) rb->set_bodyType(engine::RigidbodyType2D::Swept);
    }
  }
  void Step() {
    ++step_;
    if (board_ == Board::Stage) {
      const float sway = Sway(board_, step_);
      for (std::size_t i = 0; i < bricks_.size(); ++i)
        bricks_[i]->set_position({homes_[i].center.x, homes_[i].center.y + sway, 0.0f});
    }
    runtime_.Step(kStep);
  }
  long contacts() const { return counters_.contacts; }
  const b2World& box2d() const { return physics_.box2d(); }
  int lastSubSteps() const { return physics_.lastSubSteps(); }
  const std::vector<engine::Rigidbody2D*>& balls() const { return balls_; }
  // The bricks' boxes now.
  void BrickBoxes(std::vector<engine::CheckBox>& out) const {
    out.clear();
    for (std::size_t i = 0; i < bricks_.size(); ++i) {
      const engine::Vector3 p = bricks_[i]->position();
      out.push_back({{p.x, p.y}, homes_[i].size * 0.5f});
    }
  }

 private:
  engine::Runtime runtime_;
  engine::PhysicsWorld physics_;
  Board board_;
  Counters counters_;
  std::vector<engine::Transform*> bricks_;
  std::vector<BoxSpec> homes_;
  std::vector<engine::Rigidbody2D*> balls_;
  int step_ = 0;
};

// --- the timed runs ---------------------------------------------------------------

template <typename Stage>
void RunStage(benchmark::State& state, const Config& config, Board board) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  Stage stage(config, static_cast<int>(state.range(0)), board);
  for (int i = 0; i < kWarmUpSteps; ++i) stage.Step();
  const long contactsBefore = stage.contacts;
  const std::uint64_t allocsBefore = bench::AllocationCount();
  double box2dContacts = 0.0;
  for (auto _ : state) {
    stage.Step();
    box2dContacts += stage.box2d().GetContactCount();
  }
  const auto steps = static_cast<double>(state.iterations());
  // Box2D's own contacts (pairs whose boxes overlap) drive the time-of-impact cost.
  state.counters["b2contacts/step"] = box2dContacts / steps;
  state.counters["contacts"] = static_cast<double>(stage.contacts - contactsBefore);
  state.counters["allocs/step"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / steps;
}

// RuntimeStage exposes its counter through a method; adapt it to RunStage's field access.
struct RuntimeStageAdapter {
  RuntimeStageAdapter(const Config& c, int n, Board board) : stage(c, n, board) {}
  void Step() {
    stage.Step();
    contacts = stage.contacts();
  }
  const b2World& box2d() const { return stage.box2d(); }
  RuntimeStage stage;
  long contacts = 0;
};

// The swept ball body's algorithm bare on the same board (bench/support/SweptBareStage).
bench::SweptBareStage::Board BareBoard(Board board) {
  bench::SweptBareStage::Board out;
  for (const BoxSpec& w : WallsOf(board, board == Board::Grid ? 20.0f : StageLayout::WALL_THICKNESS))
    out.walls.push_back({w.center, w.size});
  for (const BoxSpec& b : BricksOf(board)) out.bricks.push_back({b.center, b.size});
  out.floor = {FloorOf(board).center, FloorOf(board).size};
  out.from = ThrowFrom(board);
  out.radius = BallRadius(board);
  out.speed = kThrowSpeed;
  out.sways = board == Board::Stage;
  return out;
}

void RunBare(benchmark::State& state, Board board) {
  bench::SweptBareStage stage(BareBoard(board), static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) stage.Step();
  const long hitsBefore = stage.hits;
  const std::uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) stage.Step();
  const auto steps = static_cast<double>(state.iterations());
  // Every bounce off a brick (the runtime's contacts count only a pair's first).
  state.counters["hits"] = static_cast<double>(stage.hits - hitsBefore);
  state.counters["allocs/step"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / steps;
}

// --- the correctness study -----------------------------------------------------------

struct Verdict {
  float worstSpeedDrift = 0.0f;  // relative, over 1,000 bounces (1 if the ball escaped)
  int wall20 = 0;                // shots (of 48) through a 20-unit wall
  int brick70 = 0;               // shots (of 48) through a 70-unit brick
  int configWall = 0;            // shots through a wall of the configuration's thickness
  int slot = 0;                  // shots (of 18) that slipped into an 18-unit slot between two rows
  bool bothBricks = false;
};

class Sandbox {
 public:
  explicit Sandbox(const PhysicsSettings& s) : runtime_(bench::RunFolder::Options()), physics_(s) {}
  void Steps(int n) { runtime_.StepFrames(n, kStep); }

 private:
  engine::Runtime runtime_;
  engine::PhysicsWorld physics_;
};

struct EnterCounter : engine::Behaviour {
  int enters = 0;
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++enters; }
};

float SpeedDrift(const PhysicsSettings& s, float speed, float angleFromX) {
  Sandbox box(s);
  for (const BoxSpec& w : Walls(20.0f)) StaticBox(w, "wall");
  StaticBox({{0.0f, -650.0f}, {760.0f, 20.0f}}, "bottom");
  float r = angleFromX * 0.017453292519943295f;
  engine::Rigidbody2D* ball = RuntimeBall({0, 0}, {std::cos(r) * speed, std::sin(r) * speed}, nullptr);
  auto* counter = ball->gameObject()->AddComponent<EnterCounter>();
  float worst = 0.0f;
  for (int i = 0; i < 100000 && counter->enters < 1000; ++i) {
    box.Steps(1);
    worst = std::max(worst, std::fabs(ball->velocity().magnitude() - speed) / speed);
  }
  return counter->enters >= 1000 ? worst : 1.0f;
}

// A ball at 3,000 units/s shot at a target from 12 start points spread over one step's travel.
int Tunnels(const PhysicsSettings& s, Vector2 targetSize) {
  int failures = 0;
  for (float angle : {0.0f, 15.0f, 30.0f, 45.0f}) {
    for (int phase = 0; phase < 12; ++phase) {
      Sandbox box(s);
      StaticBox({{0, 0}, targetSize}, "target");
      const float near = -targetSize.x * 0.5f - kBallRadius;
      const float startX = near - 300.0f - static_cast<float>(phase) * 5.0f;
      const float slope = std::tan(angle * 0.017453292519943295f);
      float r = angle * 0.017453292519943295f;
      engine::Rigidbody2D* ball = RuntimeBall({startX, -slope * (near - startX)},
                                              {std::cos(r) * 3000.0f, std::sin(r) * 3000.0f}, nullptr);
      float furthest = -1e9f;
      for (int i = 0; i < 25; ++i) {
        box.Steps(1);
        furthest = std::max(furthest, ball->position().x);
      }
      if (furthest >= 0.0f || ball->velocity().x >= 0.0f) ++failures;
    }
  }
  return failures;
}

// A ball flying along the 18-unit slot between two rows of bricks must bounce off its mouth.
int Slots(const PhysicsSettings& s) {
  int failures = 0;
  for (float angle : {0.0f, 2.0f, -4.0f}) {
    for (int phase = 0; phase < 6; ++phase) {
      Sandbox box(s);
      StaticBox({{300, 44}, {600, 70}}, "upper");
      StaticBox({{300, -44}, {600, 70}}, "lower");
      const float startX = -300.0f - static_cast<float>(phase) * 5.0f;
      const float r = angle * 0.017453292519943295f;
      engine::Rigidbody2D* ball = RuntimeBall({startX, std::tan(r) * startX},
                                              {std::cos(r) * 1500.0f, std::sin(r) * 1500.0f}, nullptr);
      float furthest = -1e9f;
      for (int i = 0; i < 30; ++i) {
        box.Steps(1);
        furthest = std::max(furthest, ball->position().x);
      }
      if (furthest >= 0.0f) ++failures;
    }
  }
  return failures;
}

bool BothBricks(const PhysicsSettings& s) {
  Sandbox box(s);
  StaticBox({{-36, 200}, {70, 70}}, "left");
  StaticBox({{36, 200}, {70, 70}}, "right");
  engine::Rigidbody2D* ball = RuntimeBall({0, 0}, {0, 1500}, nullptr);
  auto* counter = ball->gameObject()->AddComponent<EnterCounter>();
  for (int i = 0; i < 20 && counter->enters == 0; ++i) box.Steps(1);
  return counter->enters == 2;
}

Verdict Judge(const Config& c) {
  Verdict v;
  v.worstSpeedDrift =
      std::max({SpeedDrift(c.settings, 1500.0f, 37.0f), SpeedDrift(c.settings, 1500.0f, 81.0f),
                SpeedDrift(c.settings, 3000.0f, 12.5f)});
  v.wall20 = Tunnels(c.settings, {20, 1000});
  v.brick70 = Tunnels(c.settings, {70, 70});
  v.configWall = c.wallThickness == 20.0f ? v.wall20 : Tunnels(c.settings, {c.wallThickness, 1000});
  v.slot = Slots(c.settings);
  v.bothBricks = BothBricks(c.settings);
  return v;
}

void PrintStudy() {
  std::printf("%-22s %-4s %-6s %-9s %-6s %-12s %-7s %-8s %-10s %-6s %-5s %s\n", "configuration", "toi",
              "iters", "substeps", "walls", "speed-drift", "wall20", "brick70", "own-walls", "slot", "seam",
              "passes");
  for (const Config& c : Configs()) {
    const Verdict v = Judge(c);
    const PhysicsSettings& s = c.settings;
    char subSteps[16];
    char iters[16];
    char drift[16];
    if (s.maxTravelPerSubStep > 0.0f) {
      std::snprintf(subSteps, sizeof subSteps, "<=%.0fu", static_cast<double>(s.maxTravelPerSubStep));
    } else {
      std::snprintf(subSteps, sizeof subSteps, "%d", s.subSteps);
    }
    std::snprintf(iters, sizeof iters, "%d/%d", s.velocityIterations, s.positionIterations);
    if (v.worstSpeedDrift >= 1.0f) {
      std::snprintf(drift, sizeof drift, "escaped");
    } else {
      std::snprintf(drift, sizeof drift, "%.1e", static_cast<double>(v.worstSpeedDrift));
    }
    const bool passes =
        v.worstSpeedDrift < 0.001f && v.wall20 == 0 && v.brick70 == 0 && v.slot == 0 && v.bothBricks;
    std::printf("%-22s %-4s %-6s %-9s %-6.0f %-12s %2d/48  %2d/48    %2d/48      %2d/18  %-5s %s\n", c.name,
                s.timeOfImpact ? "on" : "off", iters, subSteps, static_cast<double>(c.wallThickness), drift,
                v.wall20, v.brick70, v.configWall, v.slot, v.bothBricks ? "both" : "ONE",
                passes ? "yes" : "no");
  }
  std::fflush(stdout);
}

// --- exactness of the shipped settings on the stage board ----------------------------

constexpr int kExactSteps = 3000;          // 60 s
constexpr float kTopLevelSpeed = 1650.0f;  // 33 units a step: the top speed level

engine::BoardCheck CheckStageBoard(const PhysicsSettings& settings, int balls, float speed) {
  const Config config{"check", settings, StageLayout::WALL_THICKNESS};
  RuntimeStage stage(config, balls, Board::Stage, speed);
  engine::BoardCheck check(StageLayout::BALL_RADIUS, speed, -StageLayout::BOARD_HALF_WIDTH,
                           StageLayout::BOARD_HALF_WIDTH, StageLayout::TOP_WALL_Y);
  std::vector<Vector2> before(stage.balls().size());
  std::vector<engine::CheckBox> bricks;
  // A ball never moves further than its speed allows in a step; more is a throw again.
  const float maxTravel = speed * kStep * 1.5f;
  for (int step = 0; step < kExactSteps; ++step) {
    for (std::size_t i = 0; i < before.size(); ++i) before[i] = stage.balls()[i]->position();
    stage.Step();
    stage.BrickBoxes(bricks);
    for (std::size_t i = 0; i < before.size(); ++i) {
      const engine::Rigidbody2D* rb = stage.balls()[i];
      check.Ball(static_cast<int>(i), before[i], rb->position(), rb->velocity().magnitude(), maxTravel,
                 bricks);
    }
  }
  return check;
}

void PrintStageBoardExactness() {
  std::printf("\nstage board, runtime, %d steps of %.0f ms (stage: what StageSceneBuilder::Physics ships):\n",
              kExactSteps, static_cast<double>(kStep * 1000.0f));
  std::printf("%-16s %-6s %-6s %-11s %-8s %-12s %-13s %-9s %-8s %-9s %s\n", "configuration", "balls", "speed",
              "ball-steps", "escaped", "inside-steps", "longest-stay", "deepest", "through", "fastest",
              "exact");
  struct Row {
    const char* name;
    PhysicsSettings settings;
    std::vector<int> balls;
    std::vector<float> speeds;
  };
  const std::vector<Row> rows = {
      {"stage", StageShips(), {50, 200, 1000}, {kThrowSpeed, kTopLevelSpeed}},
      {"stage-travel100", StageTravel100(), {50, 200, 1000}, {kThrowSpeed, kTopLevelSpeed}},
      {"toi-iter4/2-hold", ToiHold(), {200, 1000}, {kTopLevelSpeed}},
  };
  for (const Row& row : rows) {
    for (int balls : row.balls) {
      for (float speed : row.speeds) {
        const engine::BoardCheck c = CheckStageBoard(row.settings, balls, speed);
        std::printf("%-16s %-6d %-6.0f %-11ld %-8ld %-12ld %-13d %-9.2f %-8ld %-9.4f %s\n", row.name, balls,
                    static_cast<double>(speed), c.ballSteps(), c.escaped(), c.insideSteps(),
                    c.longestInside(), static_cast<double>(c.deepest()), c.through(),
                    static_cast<double>(c.fastestRatio()), c.exact() ? "yes" : "NO");
        std::fflush(stdout);
      }
    }
  }
  std::printf(
      "(inside-steps: ball-steps ending with the centre inside a brick; longest-stay: steps in a row;\n"
      " deepest: overlap of a ball with a brick in units; through: passes through a brick;\n"
      " fastest: top speed / throw speed)\n\n");
  std::fflush(stdout);
}

void Register() {
  // Raw and runtime runs of one size follow each other, so both see the same machine load.
  const int repetitions =
      std::getenv("FENNRICK_BENCH_REPS") != nullptr ? std::atoi(std::getenv("FENNRICK_BENCH_REPS")) : 1;
  // The stage board with Box2D's defaults, the engine's default and what the stage ships.
  static const std::vector<Config> stageBoard = {
      {"stage-board/box2d-defaults", Make(true, 8, 3, 1, 0.0f), StageLayout::WALL_THICKNESS},
      {"stage-board/engine-default", EngineDefault(), StageLayout::WALL_THICKNESS},
      {"stage-board/stage", StageShips(), StageLayout::WALL_THICKNESS},
      {"stage-board/stage-travel100", StageTravel100(), StageLayout::WALL_THICKNESS},
      {"stage-board/toi-iter4/2-hold", ToiHold(), StageLayout::WALL_THICKNESS},
  };
  std::vector<std::pair<const Config*, Board>> runs;
  for (const Config& c : Configs()) runs.emplace_back(&c, Board::Grid);
  for (const Config& c : stageBoard) runs.emplace_back(&c, Board::Stage);
  // The swept ball body: through the runtime, and its algorithm bare (rows "Bare/...").
  static const Config swept = {"swept", EngineDefault(), 20.0f, true};
  static const Config sweptStage = {"stage-board/swept", EngineDefault(), StageLayout::WALL_THICKNESS, true};
  runs.emplace_back(&swept, Board::Grid);
  runs.emplace_back(&sweptStage, Board::Stage);
  for (const auto& [config, board] : runs) {
    const Config& c = *config;
    const Board bd = board;
    for (int n : {50, 200, 1000}) {
      for (bool raw : {true, false}) {
        // Swept rows: "Raw" is the bare algorithm, not Box2D.
        std::string name = std::string(raw ? (c.swept ? "Bare/" : "Raw/") : "Runtime/") + c.name;
        auto* b = raw && c.swept ? benchmark::RegisterBenchmark(
                                       name.c_str(), [bd](benchmark::State& st) { RunBare(st, bd); })
                  : raw ? benchmark::RegisterBenchmark(
                              name.c_str(), [&c, bd](benchmark::State& st) { RunStage<RawStage>(st, c, bd); })
                        : benchmark::RegisterBenchmark(name.c_str(), [&c, bd](benchmark::State& st) {
                            RunStage<RuntimeStageAdapter>(st, c, bd);
                          });
        b->Arg(n)->Iterations(kTimedSteps)->Unit(c.swept ? benchmark::kMicrosecond : benchmark::kMillisecond);
        if (repetitions > 1) {
          b->Repetitions(repetitions)
              ->ReportAggregatesOnly(true)
              ->ComputeStatistics(
                  "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (std::getenv("FENNRICK_SKIP_STUDY") == nullptr) {
    PrintStudy();
    PrintStageBoardExactness();
  }
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
