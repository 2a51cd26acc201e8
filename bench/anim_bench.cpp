// Tweens, animators and particles: per-frame update cost and heap allocations
// per frame in the steady state (the goal is none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vector3;

// Fixed frame length in seconds, so a timed step does the same amount of work however fast the
// machine runs.
constexpr float kDt = 1.0f / 60.0f;

// Carries the color() and set_color() pair that the fade tweens and the clip's Alpha track work
// through, without needing anything drawable.
struct Tinted : engine::Behaviour {
  engine::Color color() const { return c; }
  void set_color(engine::Color v) { c = v; }
  engine::Color c;
};

// The runtime with both animation systems, as the game sets them up.
struct World {
  World() : rt(bench::RunFolder::Options()) {
    rt.AddSystem(&tweens, engine::TweenSystem::kOrder);
    rt.AddSystem(&animation, engine::AnimationSystem::kOrder);
  }
  // The runtime was given the addresses of both systems, and as members declared after rt they are
  // destroyed before it. Taking them out here keeps the runtime from being torn down with dangling
  // pointers.
  ~World() {
    rt.RemoveSystem(&animation);
    rt.RemoveSystem(&tweens);
  }
  engine::Runtime rt;
  engine::TweenSystem tweens;
  engine::AnimationSystem animation;
};

// A mix like a busy screen: moves, scales, fades and flights along paths, all repeating.
void StartTweens(int count) {
  static const std::vector<Vector3> kPath = {{0, 0, 0}, {-150, -100, 0}, {200, 600, 0}};
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("tweened");
    engine::Transform* t = go->transform();
    Tween tween;
    // The four kinds take turns, so a count of 2000 gives 500 of each.
    switch (i % 4) {
      case 0:
        tween = Tween::LocalMove(t, {100, 200, 0}, 1.0f);
        break;
      case 1:
        tween = Tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::OutBack);
        break;
      case 2:
        tween = Tween::Fade(go->AddComponent<Tinted>(), 0.0f, 0.7f).SetEase(Ease::InOutSine);
        break;
      default:
        tween = Tween::Path(t, kPath, 1.2f).SetEase(Ease::InQuart);
        break;
    }
    // Endless loops keep the tweens from finishing during a timed run, so the number of active
    // ones stays level; Yoyo runs back instead of jumping to the start.
    tween.SetLoops(-1, engine::LoopType::Yoyo);
  }
}

// count systems of about 100 live particles each: 100 a second living 1 s.
void StartParticles(int systems) {
  for (int i = 0; i < systems; ++i) {
    GameObject* go = GameObject::Create("effect");
    // Kept inactive while it is being set up and switched on at the end, so the system first
    // becomes active with these settings and not its defaults.
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().startLifetime = 1.0f;
    ps->main().startSpeed = {50.0f, 150.0f};
    ps->main().gravity = {0.0f, -200.0f};
    // Twice the expected 100 live particles, so the cap does not cut emission short.
    ps->main().maxParticles = 200;
    // Odd systems simulate in world space and even ones in local space, so the load covers both.
    ps->main().simulationSpace = (i % 2) != 0 ? engine::ParticleSystem::SimulationSpace::World
                                              : engine::ParticleSystem::SimulationSpace::Local;
    ps->emission().rateOverTime = 100.0f;
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().color = engine::Gradient::Between(engine::Color::white(), engine::Color::clear());
    ps->sizeOverLifetime().enabled = true;
    ps->sizeOverLifetime().size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    ps->noise().enabled = true;
    ps->set_noiseStrength(12.0f);
    ps->set_noiseFrequency(4.0f);
    go->SetActive(true);
  }
}

void StartAnimators(int count) {
  // One immutable clip is shared by the animators. Its Child tracks need a child object of exactly
  // that name, which the loop below creates.
  auto clip =
      std::make_shared<const engine::AnimationClip>(engine::ClipBuilder("idle")
                                                        .Loop()
                                                        .Smooth()
                                                        .Scale("", {{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}})
                                                        .Rotation("Child", {{0.0f, 0.0f}, {1.0f, 360.0f}})
                                                        .Alpha<Tinted>("Child", {{0.0f, 1.0f}, {1.0f, 0.0f}})
                                                        .Build());
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("animated");
    GameObject::Create("Child", go->transform())->AddComponent<Tinted>();
    auto* a = go->AddComponent<engine::Animator>();
    a->AddState("idle", clip);
    // The start offset steps through ten phases, so animator 13 begins at 0.3 and neighbours do
    // not sample the same point of the curves.
    a->Play("idle", 0, static_cast<float>(i % 10) / 10.0f);
  }
}

// Spreads the allocations made since before was read over the timed frames. Callers read before
// after their set-up and warm-up, so what those allocate is not charged to the frames.
void Report(benchmark::State& state, std::uint64_t before, std::int64_t frames) {
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

void BM_Tweens(benchmark::State& state) {
  // Lower-level log lines would mix with the results on the console and add their own cost.
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  World w;
  StartTweens(static_cast<int>(state.range(0)));
  w.tweens.Advance(kDt, kDt);  // starts: reads start values, builds paths
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Drives the tween system directly, not through the runtime, so the rest of a frame is left
    // out of the time.
    w.tweens.Advance(kDt, kDt);
    ++frames;
  }
  Report(state, before, frames);
  state.counters["tweens"] = static_cast<double>(w.tweens.activeCount());
}
BENCHMARK(BM_Tweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Start and complete tweens once the pool has grown: the cost of a one-off tween.
void BM_TweenStartAndComplete(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  World w;
  GameObject* go = GameObject::Create("target");
  auto* tint = go->AddComponent<Tinted>();
  int done = 0;
  // One round starts 100 moves and 100 fades, which is why the allocation count is divided by
  // rounds * 200.
  auto burst = [&] {
    for (int i = 0; i < 100; ++i) {
      // The 0.05 s delay outlasts the single step of about 0.017 s, so the moves are still waiting
      // when KillAll is called, while the fades have no delay.
      Tween::LocalMoveX(go->transform(), 10.0f, 0.2f).SetDelay(0.05f).OnComplete([&done, i] { done += i; });
      Tween::Fade(tint, 0.5f, 0.2f);
    }
    w.tweens.Advance(kDt, kDt);
    Tween::KillAll(go, true);
  };
  burst();
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t rounds = 0;
  for (auto _ : state) {
    burst();
    ++rounds;
  }
  state.counters["allocs/tween"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(rounds * 200);
  // Uses the sum the callbacks build up, so the compiler cannot drop it.
  benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_TweenStartAndComplete)->Unit(benchmark::kMicrosecond);

void BM_Particles(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  World w;
  // The argument counts particles, not systems: 5000 makes 50 systems of about 100.
  StartParticles(static_cast<int>(state.range(0)) / 100);
  // Ninety steps are 1.5 s, longer than the 1 s lifetime, so by then particles die about as fast
  // as new ones appear.
  for (int i = 0; i < 90; ++i) w.animation.Advance(kDt, kDt);  // fill up to the steady count
  int live = 0;
  engine::ParticleSystem::live().ForEach([&](engine::ParticleSystem& ps) { live += ps.particleCount(); });
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    w.animation.Advance(kDt, kDt);
    ++frames;
  }
  Report(state, before, frames);
  state.counters["particles"] = live;
}
BENCHMARK(BM_Particles)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_Animators(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  World w;
  StartAnimators(static_cast<int>(state.range(0)));
  w.animation.Advance(kDt, kDt);  // binds paths
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    w.animation.Advance(kDt, kDt);
    ++frames;
  }
  Report(state, before, frames);
}
BENCHMARK(BM_Animators)->Arg(500)->Unit(benchmark::kMicrosecond);

// Everything together through whole runtime frames.
void BM_FrameWithTweensAndParticles(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  World w;
  StartTweens(2000);
  StartParticles(50);
  // The same 1.5 s as in BM_Particles fills the effects and also gets the tweens started, before
  // the allocation baseline is read.
  w.rt.StepFrames(90, kDt);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    // A full step reaches both systems through the runtime they were added to, so its own
    // per-frame overhead is included.
    w.rt.Step(kDt);
    ++frames;
  }
  Report(state, before, frames);
}
BENCHMARK(BM_FrameWithTweensAndParticles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
