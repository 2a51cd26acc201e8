// The start-up and the lobby, headless on the null display, as a player's
// launch runs them: from an empty process to the first frame of the lobby
// (tables, pictures, balancing, the stage screen, the lobby and the popups
// built; the pictures come from the process's art set, which the first
// start-up of a process draws: the "cold" figure), and one lobby frame while
// a finger drags the stage list from side to side, with its heap
// allocations after warm-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/stage/StageSession.h"
#include "engine/core/Screen.h"
#include "engine/input/SimulatedInput.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using Vellmora::content::StageSession;

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<StageSession> BootGame() {
  StageSession::Options o;
  o.host.runtime.dataDir = bench::RunFolder::Fresh("lobby");
  o.host.runtime.seed = 3;
  o.popups = true;
  auto session = std::make_unique<StageSession>(o);
  if (!session->Boot()) {
    std::fprintf(stderr, "lobby_bench: %s\n", session->error().c_str());
    std::exit(1);
  }
  return session;
}

// Start-up to the lobby's first frame. The first run of the process draws
// the art set; it is reported apart as the cold start.
void BM_StartUpToLobby(benchmark::State& state) {
  static bool first = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<StageSession> session = BootGame();
    session->host().Step(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (first) {
      state.counters["cold_ms"] = ms;
      first = false;
    }
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToLobby)->Unit(benchmark::kMillisecond)->Iterations(6);

// One lobby frame with a finger dragging the stage list back and forth.
void BM_LobbyFrameScrolling(benchmark::State& state) {
  std::unique_ptr<StageSession> session = BootGame();
  engine::SimulatedInput& input = session->host().simulatedInput();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 centre{w * 0.5f, h * 0.5f};
  int frame = 0;
  auto step = [&] {
    // A slow swing across a third of the screen: the list follows and recycles its cells.
    const float x = centre.x + std::sin(static_cast<float>(frame) * 0.05f) * w * 0.33f;
    input.MoveTo({x, centre.y});
    session->host().Step(kFrame);
    ++frame;
  };
  input.Press(centre);
  for (int i = 0; i < 600; ++i) step();  // warm-up: every cell made once
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) step();
  const std::uint64_t allocs = bench::AllocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  input.Release();
}
BENCHMARK(BM_LobbyFrameScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
