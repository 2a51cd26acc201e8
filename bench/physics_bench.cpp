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
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using engine::PhysicsSettings;
using engine::Vector2;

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
Vector2 Throw(float degreesFromUp, float speed = kThrowSpeed) {
  float r = degreesFromUp * 0.017453292519943295f;
  return {std::sin(r) * speed, std::cos(r) * speed};
}

struct BoxSpec {
  Vector2 center;
  Vector2 size;
};

std::vector<BoxSpec> Walls(float t) {
  return {{{-360.0f - t * 0.5f, 0.0f}, {t, 1280.0f + 2.0f * t}},
          {{360.0f + t * 0.5f, 0.0f}, {t, 1280.0f + 2.0f * t}},
          {{0.0f, 640.0f + t * 0.5f}, {720.0f + 2.0f * t, t}}};
}
constexpr BoxSpec kFloor{{0.0f, -650.0f}, {800.0f, 20.0f}};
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

// The same stage written directly against Box2D, as a game without our runtime would.
class RawStage : public b2ContactListener {
 public:
  enum Tag : std::uintptr_t { kBall = 1, kBrick, kFloorTag, kWall };

  RawStage(const Config& config, int n) : settings_(config.settings), world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactListener(this);
    world_.SetContinuousPhysics(settings_.timeOfImpact);
    for (const BoxSpec& w : Walls(config.wallThickness)) AddBox(w, kWall, false);
    for (const BoxSpec& b : Bricks()) AddBox(b, kBrick, false);
    AddBox(kFloor, kFloorTag, true);
    for (int i = 0; i < n; ++i) AddBall(Throw(FirstAngle(i, n)));
    rethrow_.reserve(static_cast<std::size_t>(n));
  }

  void Step() {
    const int n = SubSteps();
    for (int i = 0; i < n; ++i)
      world_.Step(kStep / static_cast<float>(n), settings_.velocityIterations, settings_.positionIterations);
    for (b2Body* b : rethrow_) {
      b->SetTransform(M(kThrowFrom), 0.0f);
      b->SetLinearVelocity(M(Throw(RethrowAngle(throws_++))));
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
  }

  void AddBall(Vector2 velocity) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = M(kThrowFrom);
    def.linearVelocity = M(velocity);
    def.fixedRotation = true;
    def.bullet = settings_.timeOfImpact;
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = kBallRadius / 100.0f;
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
  b2World world_;
  std::vector<b2Body*> balls_;
  std::vector<b2Body*> rethrow_;
  int throws_ = 0;
};

// --- through the runtime ------------------------------------------------------------

engine::RuntimeOptions Options() {
  engine::RuntimeOptions o;
  o.dataDir = bench::RunFolder::Path();
  o.seed = 1;
  return o;
}

struct Counters {
  long contacts = 0;
  int throws = 0;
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
    rb->set_position(kThrowFrom);
    rb->set_velocity(Throw(RethrowAngle(counters->throws++)));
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

engine::Rigidbody2D* RuntimeBall(Vector2 at, Vector2 velocity, Counters* counters) {
  engine::GameObject* go = engine::GameObject::Create("ball");
  go->set_layer(kBallLayer);
  go->transform()->set_position({at.x, at.y, 0.0f});
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  rb->set_gravityScale(0.0f);
  rb->set_freezeRotation(true);
  rb->set_collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
  auto* circle = go->AddComponent<engine::CircleCollider2D>();
  circle->set_radius(kBallRadius);
  circle->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});
  go->AddComponent<BallCounter>()->counters = counters;
  rb->set_velocity(velocity);
  return rb;
}

class RuntimeStage {
 public:
  RuntimeStage(const Config& config, int n) : runtime_(Options()), physics_(config.settings) {
    physics_.IgnoreLayerCollision(kBallLayer, kBallLayer);
    for (const BoxSpec& w : Walls(config.wallThickness)) StaticBox(w, "wall");
    for (const BoxSpec& b : Bricks()) StaticBox(b, "brick", kBrickLayer);
    StaticBox(kFloor, "floor", 0, true)->AddComponent<Rethrow>()->counters = &counters_;
    for (int i = 0; i < n; ++i) RuntimeBall(kThrowFrom, Throw(FirstAngle(i, n)), &counters_);
  }
  void Step() { runtime_.Step(kStep); }
  long contacts() const { return counters_.contacts; }
  const b2World& box2d() const { return physics_.box2d(); }
  int lastSubSteps() const { return physics_.lastSubSteps(); }

 private:
  engine::Runtime runtime_;
  engine::PhysicsWorld physics_;
  Counters counters_;
};

// --- the timed runs ---------------------------------------------------------------

template <typename Stage>
void RunStage(benchmark::State& state, const Config& config) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  Stage stage(config, static_cast<int>(state.range(0)));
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
  RuntimeStageAdapter(const Config& c, int n) : stage(c, n) {}
  void Step() {
    stage.Step();
    contacts = stage.contacts();
  }
  const b2World& box2d() const { return stage.box2d(); }
  RuntimeStage stage;
  long contacts = 0;
};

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
  explicit Sandbox(const PhysicsSettings& s) : runtime_(Options()), physics_(s) {}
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

void Register() {
  // Raw and runtime runs of one size follow each other, so both see the same machine load.
  const int repetitions =
      std::getenv("FENNRICK_BENCH_REPS") != nullptr ? std::atoi(std::getenv("FENNRICK_BENCH_REPS")) : 1;
  for (const Config& c : Configs()) {
    for (int n : {50, 200, 1000}) {
      for (bool raw : {true, false}) {
        std::string name = std::string(raw ? "Raw/" : "Runtime/") + c.name;
        auto* b = raw ? benchmark::RegisterBenchmark(
                            name.c_str(), [&c](benchmark::State& st) { RunStage<RawStage>(st, c); })
                      : benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& st) {
                          RunStage<RuntimeStageAdapter>(st, c);
                        });
        b->Arg(n)->Iterations(kTimedSteps)->Unit(benchmark::kMillisecond);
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
  if (std::getenv("FENNRICK_SKIP_STUDY") == nullptr) PrintStudy();
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
