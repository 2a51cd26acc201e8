// The user interface's ray cast, as the event system and the thrower's input
// check ask it: the topmost ray target under a screen point, through every
// canvas in drawing order. Measured on the real screens: the lobby with its
// popup layer built (the largest canvases of the game) and the bare stage's
// HUD, at a spread of points over the screen (buttons, the board, empty
// space), with heap allocations per cast after warm-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/stage/StageSession.h"
#include "engine/core/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/UiRaycaster.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using Vellmora::content::StageSession;

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<StageSession> Boot(bool lobby) {
  StageSession::Options o;
  o.host.runtime.dataDir = bench::RunFolder::Fresh(lobby ? "lobby" : "stage");
  o.host.runtime.seed = 3;
  o.popups = lobby;
  auto session = std::make_unique<StageSession>(o);
  if (!session->Boot()) {
    std::fprintf(stderr, "raycast_bench: %s\n", session->error().c_str());
    std::exit(1);
  }
  if (!lobby) session->StartNormal(1);
  for (int i = 0; i < 120; ++i) session->host().Step(kFrame);
  return session;
}

// A 9 x 16 grid over the screen.
std::vector<engine::Vector2> Points() {
  std::vector<engine::Vector2> points;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 9; ++x) points.push_back({w * (x + 0.5f) / 9.0f, h * (y + 0.5f) / 16.0f});
  }
  return points;
}

void Cast(benchmark::State& state, bool lobby) {
  std::unique_ptr<StageSession> session = Boot(lobby);
  engine::UiRaycaster* raycaster = engine::EventSystem::uiRaycaster();
  if (raycaster == nullptr) {
    state.SkipWithError("no UI raycaster");
    return;
  }
  const std::vector<engine::Vector2> points = Points();
  std::size_t i = 0, hits = 0;
  for (const engine::Vector2 p : points) hits += raycaster->RaycastUi(p) != nullptr ? 1u : 0u;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(raycaster->RaycastUi(points[i]));
    i = i + 1 < points.size() ? i + 1 : 0;
  }
  const std::uint64_t allocs = bench::AllocationCount() - before;
  state.counters["allocs/cast"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(points.size());
}

void BM_RaycastLobby(benchmark::State& state) { Cast(state, true); }
BENCHMARK(BM_RaycastLobby)->Unit(benchmark::kMicrosecond);

void BM_RaycastStageHud(benchmark::State& state) { Cast(state, false); }
BENCHMARK(BM_RaycastStageHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
