// Start-up cost of synthesizing the sound set. The whole set must stay well
// under half a second on one core; the per-part cases show where time goes.
#include <benchmark/benchmark.h>

#include <string>

#include "content/sound/ClipMastering.h"
#include "content/sound/SoundBank.h"
#include "content/sound/music/MusicRenderer.h"
#include "content/sound/music/StageTheme.h"
#include "support/CountingAllocator.h"

namespace {

using Vellmora::content::ClipMastering;
using Vellmora::content::SoundBank;
using Vellmora::content::SoundSet;

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_GenerateAll_OneCore(benchmark::State& state) {
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    SoundSet set = SoundBank::Generate(SoundBank::Threading::CallingThreadOnly);
    benchmark::DoNotOptimize(set.sfx.data());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_GenerateAll_OneCore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_GenerateAll_MusicOnWorkers(benchmark::State& state) {
  for (auto _ : state) {
    SoundSet set = SoundBank::Generate(SoundBank::Threading::Workers);
    benchmark::DoNotOptimize(set.sfx.data());
  }
}
BENCHMARK(BM_GenerateAll_MusicOnWorkers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_AllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : SoundBank::SFX_NAMES)
      benchmark::DoNotOptimize(SoundBank::GenerateEffect(name));
  }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_Jingle(benchmark::State& state) {
  const std::string_view name = SoundBank::JINGLE_NAMES[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(name));
  for (auto _ : state) benchmark::DoNotOptimize(SoundBank::GenerateJingle(name));
}
BENCHMARK(BM_Jingle)->DenseRange(0, SoundBank::JINGLE_NAMES.size() - 1)->Unit(benchmark::kMillisecond);

void BM_MusicTrack(benchmark::State& state) {
  const std::string_view name = SoundBank::BGM_NAMES[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(name));
  for (auto _ : state) benchmark::DoNotOptimize(SoundBank::GenerateMusic(name));
}
BENCHMARK(BM_MusicTrack)->DenseRange(0, SoundBank::BGM_NAMES.size() - 1)->Unit(benchmark::kMillisecond);

// One track split into its two halves: the sequenced mix with its effects, and mastering.
void BM_StageMix(benchmark::State& state) {
  using namespace Vellmora::content::music;
  const MusicPiece piece = StageTheme::Compose(ClipMastering::SAMPLE_RATE);
  for (auto _ : state) benchmark::DoNotOptimize(MusicRenderer::RenderMix(piece));
}
BENCHMARK(BM_StageMix)->Unit(benchmark::kMillisecond);

void BM_StageMastering(benchmark::State& state) {
  using namespace Vellmora::content::music;
  const auto mix = MusicRenderer::RenderMix(StageTheme::Compose(ClipMastering::SAMPLE_RATE));
  for (auto _ : state) benchmark::DoNotOptimize(ClipMastering::FinishLoop("bgm_stage_mode", mix));
}
BENCHMARK(BM_StageMastering)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
