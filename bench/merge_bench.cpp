// The merge screen, headless on the null display: one frame with a full power
// board (140 pieces and the slot) while a finger drags a piece around, with
// its heap allocations after warm-up; an automatic merge of a full board from
// its start to its last save; and one save of a full kind (the file written
// and replaced).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/stage/StageSession.h"
#include "engine/core/Random.h"
#include "engine/input/SimulatedInput.h"
#include "engine/ui/Canvas.h"
#include "game/framework/E_Ability.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeObject.h"
#include "game/merge/PopupMerge.h"
#include "game/save/MergeData.h"
#include "game/save/MergeObjectData.h"
#include "game/save/UserInfoManager.h"
#include "game/ui/PopupManager.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using namespace Vellmora;
using Vellmora::content::StageSession;

constexpr double kFrame = 1.0 / 60.0;

struct Screen {
  std::unique_ptr<StageSession> session;
  PopupMerge* popup = nullptr;
  MergeInventory* board = nullptr;
};

// A booted game with a full power inventory of mixed levels, its merge screen open.
Screen OpenFullBoard(const char* folder, int maxLevel) {
  Screen s;
  StageSession::Options o;
  o.host.runtime.dataDir = bench::RunFolder::Fresh(folder);
  o.host.runtime.seed = 5;
  o.popups = true;
  s.session = std::make_unique<StageSession>(o);
  if (!s.session->Boot()) {
    std::fprintf(stderr, "merge_bench: %s\n", s.session->error().c_str());
    std::exit(1);
  }
  MergeAbilityData* power = UserInfoManager::Instance().mergeData()->GetrMergeAbilityData(E_Ability::POWER);
  for (int i = 0; i < MergeAbilityData::CAPACITY; ++i) power->AddMergeObject(1 + (i * 7) % maxLevel);
  s.popup = PopupManager::Instance()->Show<PopupMerge>(E_Resource::PopupMerge);
  s.popup->SetData(E_Ability::POWER);
  s.board = s.popup->GetMergeInventory(E_Ability::POWER);
  for (int i = 0; i < 60; ++i) s.session->host().Step(kFrame);
  return s;
}

// One frame of the full board while a piece is dragged over the others.
void BM_MergeFrameDragging(benchmark::State& state) {
  Screen s = OpenFullBoard("merge_drag", 12);
  engine::Canvas* canvas = s.popup->GetComponentInParent<engine::Canvas>()->rootCanvas();
  MergeObject* piece = s.board->GetObjectAt(4, 6);
  const engine::Vector3 at = piece->cachedTransform()->position();
  const engine::Vector2 from = canvas->WorldToScreenPoint({at.x, at.y});
  engine::SimulatedInput& input = s.session->host().simulatedInput();
  int frame = 0;
  auto step = [&] {
    // A slow circle over the neighbouring tiles: contacts begin and end all the time.
    const float a = static_cast<float>(frame) * 0.05f;
    input.MoveTo({from.x + std::cos(a) * 90.0f, from.y + std::sin(a) * 90.0f});
    s.session->host().Step(kFrame);
    ++frame;
  };
  input.Press(from);
  // The press lands on the piece before the finger moves.
  s.session->host().Step(kFrame);
  for (int i = 0; i < 300; ++i) step();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) step();
  const std::uint64_t allocs = bench::AllocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["dragged"] = piece->isDragged() ? 1.0 : 0.0;
  input.Release(from);
}
BENCHMARK(BM_MergeFrameDragging)->Unit(benchmark::kMicrosecond);

// An automatic merge of a full board: the logic of all its passes and its saves,
// with the glides' game time stepped through (frames counted, not waited for).
void BM_AutoMergeFullBoard(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Screen s = OpenFullBoard("merge_auto", 6);
    state.ResumeTiming();
    int frames = 0;
    s.board->AutoMerge();
    while (MergeInventory::isAutoMerging() && frames < 100000) {
      s.session->host().Step(kFrame);
      ++frames;
    }
    state.counters["frames"] = frames;
    state.PauseTiming();
    s.session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AutoMergeFullBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

// One save of a full kind, as a drop or a merge makes it on the main thread.
void BM_SaveFullKind(benchmark::State& state) {
  Screen s = OpenFullBoard("merge_save", 12);
  MergeData* merge = UserInfoManager::Instance().mergeData();
  for (auto _ : state) merge->SaveMergeData(E_Ability::POWER);
}
BENCHMARK(BM_SaveFullKind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
