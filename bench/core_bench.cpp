// Runtime core: per-frame cost of Update dispatch and of resuming routines,
// with heap allocations per frame in the steady state.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0.0f;
  void Update() override { angle += 1.0f; }
};

struct Waiter : engine::Behaviour {
  int resumes = 0;
  engine::Routine Loop() {
    for (;;) {
      co_await engine::NextFrame{};
      ++resumes;
    }
  }
};

template <typename Setup>
void RunFrames(benchmark::State& state, Setup setup) {
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  engine::Runtime rt(bench::RunFolder::Options());
  setup(static_cast<int>(state.range(0)));
  rt.StepFrames(10, 1.0 / 60.0);  // warm up: starts, list growth
  std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    rt.Step(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}

void BM_UpdateDispatch(benchmark::State& state) {
  RunFrames(state, [](int n) {
    // Spread over a few hundred objects, as a scene would be.
    for (int i = 0; i < n; ++i) {
      static engine::GameObject* host = nullptr;
      if (i % 25 == 0) host = engine::GameObject::Create("host");
      host->AddComponent<Spinner>();
    }
  });
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
  RunFrames(state, [](int n) {
    for (int i = 0; i < n; ++i) {
      static Waiter* w = nullptr;
      if (i % 25 == 0) w = engine::GameObject::Create("host")->AddComponent<Waiter>();
      w->StartRoutine(w->Loop());
    }
  });
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
