// A scripted session of ten stages, headless, as `fennrick --headless --script`
// runs it: the whole game with its popups, the bot aiming, each stage cleared
// and its clear popup closed by a tap, then the next stage's ready popup.
// Reported: how many times faster than real time the session runs (game
// seconds over wall seconds, one core), and the heap allocations made inside
// the script runner per frame in which it only waited (the game's own frames
// are measured by stage_bench).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "content/script/ScriptParser.h"
#include "content/script/ScriptRunner.h"
#include "content/stage/StageBot.h"
#include "content/stage/StageSession.h"
#include "engine/core/Time.h"
#include "game/services/AdvertService.h"
#include "platform/DesktopAdvertService.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using Vellmora::content::ScriptParser;
using Vellmora::content::ScriptRunner;
using Vellmora::content::StageSession;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kStages = 10;

// From the lobby, each stage's button in turn; the bot plays, the clear popup's OK returns.
std::string TenStages() {
  std::string script = "until Lobby\nbot on\n";
  for (int i = 1; i <= kStages; ++i) {
    script += "until Episode1/Items/Stage" + std::to_string(i) +
              "\n"
              "until CanvasCoverManager/Dim inactive 10\n"
              "tap Episode1/Items/Stage" +
              std::to_string(i) +
              "\n"
              "until PopupGameClear 300\n"
              "until PopupGameClear/Frame/ButtonClose\n"
              "until CanvasCoverManager/Dim inactive 10\n"
              "tap PopupGameClear/Frame/ButtonClose\n"
              "until Lobby 20\n";
  }
  return script;
}

void BM_TenScriptedStages(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Vellmora::DesktopAdvertService adverts;
    Vellmora::AdvertService::Set(&adverts);
    StageSession::Options o;
    o.host.runtime.dataDir = bench::RunFolder::Fresh("script");
    o.host.runtime.seed = 7;
    o.popups = true;
    auto session = std::make_unique<StageSession>(o);
    if (!session->Boot()) {
      state.SkipWithError(session->error().c_str());
      return;
    }
    // A thrower that clears the first stages every time.
    StageSession::Equip({12, 12, 12, 12});
    ScriptParser::Result script = ScriptParser::Parse(TenStages());
    Vellmora::content::StageBot* bot = nullptr;
    ScriptRunner::Hooks hooks;
    hooks.input = &session->host().simulatedInput();
    hooks.bot = [&](bool on) {
      if (bot == nullptr) bot = session->AttachBot();
      bot->set_enabled(on);
    };
    hooks.scriptName = "ten stages";
    ScriptRunner runner(std::move(script.commands), std::move(hooks));
    state.ResumeTiming();

    const double gameStart = engine::Time::timeAsDouble();
    const auto wallStart = std::chrono::steady_clock::now();
    std::uint64_t runnerAllocations = 0;
    std::int64_t frames = 0;
    for (;;) {
      const std::uint64_t before = bench::AllocationCount();
      const ScriptRunner::Status status = runner.Tick();
      runnerAllocations += bench::AllocationCount() - before;
      if (status != ScriptRunner::Status::Running) break;
      session->host().Step(kFrame);
      ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = engine::Time::timeAsDouble() - gameStart;

    state.PauseTiming();
    if (runner.status() == ScriptRunner::Status::Failed) {
      state.SkipWithError(runner.failure().c_str());
      return;
    } else {
      state.counters["game_s"] = game;
      state.counters["faster_than_real_time"] = game / wall;
      state.counters["frames"] = static_cast<double>(frames);
      state.counters["runner_allocs_per_frame"] =
          static_cast<double>(runnerAllocations) / static_cast<double>(std::max<std::int64_t>(1, frames));
    }
    session.reset();
    Vellmora::AdvertService::Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TenScriptedStages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
