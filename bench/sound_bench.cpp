// Start-up cost of synthesizing the sound set. The whole set must stay well
// under half a second on one core; the per-part cases show where time goes.
// The cache cases compare a cold start (synthesize, then store in the cache)
// with a warm one (load). Both run on the worker while the game shows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/sound/ClipMastering.h"
#include "content/sound/SoundBank.h"
#include "content/sound/SoundCache.h"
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

void SoundCacheCase(benchmark::State& state, bool warm) {
  using Vellmora::content::SoundCache;
  const auto folder =
      std::filesystem::temp_directory_path() / ("fennrick-soundcache-bench-" + std::to_string(::getpid()));
  const std::string path = SoundCache::FilePath(folder.string());
  if (warm) SoundCache::LoadOrGenerate(path);
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove(path);
      state.ResumeTiming();
    }
    SoundCache::Loaded loaded = SoundCache::LoadOrGenerate(path);
    const bool hit = loaded.verdict == Vellmora::content::CacheReader::Verdict::Ok;
    if (hit != warm || !loaded.writeError.empty()) {
      state.SkipWithError(("the cache did not behave: " + loaded.reason + loaded.writeError).c_str());
      break;
    }
    benchmark::DoNotOptimize(loaded.set.sfx.data());
  }
  std::error_code ec;
  state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(path, ec)) / 1e6;
  std::filesystem::remove_all(folder, ec);
}

// A start after a change to the sound code: synthesize (music on workers), then store.
void BM_Cache_ColdSynthesizeAndStore(benchmark::State& state) { SoundCacheCase(state, false); }
BENCHMARK(BM_Cache_ColdSynthesizeAndStore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Every later start: load the clips.
void BM_Cache_WarmLoad(benchmark::State& state) { SoundCacheCase(state, true); }
BENCHMARK(BM_Cache_WarmLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
