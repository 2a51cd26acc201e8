// Start-up cost of drawing the art set. The whole set must stay well under a
// second on one core; the per-category cases show where the time goes, and
// the binder case what filling the shared registry adds. The cache cases
// compare a cold start (draw, then store in the cache) with a warm one (load).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/ArtCatalog.h"
#include "content/art/ArtSet.h"
#include "content/art/CommonResourceBinder.h"
#include "engine/core/Runtime.h"
#include "support/CountingAllocator.h"
#include "support/RunFolder.h"

namespace {

using Vellmora::content::ArtCatalog;
using Vellmora::content::ArtCategory;
using Vellmora::content::ArtSet;

void BuildWith(benchmark::State& state, int threads) {
  ArtSet::Options options;
  options.threads = threads;
  const std::uint64_t before = bench::AllocationCount();
  std::size_t pictures = 0;
  for (auto _ : state) {
    ArtSet set = ArtSet::Build(options);
    pictures = set.size();
    benchmark::DoNotOptimize(set.pages().data());
  }
  state.counters["pictures"] = static_cast<double>(pictures);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_BuildAll_OneCore(benchmark::State& state) { BuildWith(state, 1); }
BENCHMARK(BM_BuildAll_OneCore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BuildAll_Workers(benchmark::State& state) { BuildWith(state, 0); }
BENCHMARK(BM_BuildAll_Workers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// One category drawn alone on one core (packing included).
void BM_Category(benchmark::State& state) {
  const auto category = static_cast<ArtCategory>(state.range(0));
  ArtCatalog all = ArtCatalog::Everything();
  ArtCatalog only;
  for (const auto& job : all.jobs()) {
    if (job.category == category) only.jobs().push_back(job);
  }
  ArtSet::Options options;
  options.threads = 1;
  for (auto _ : state) {
    ArtSet set = ArtSet::Build(only, options);
    benchmark::DoNotOptimize(set.pictures().data());
  }
  state.SetLabel(std::string(Vellmora::content::ArtCategoryName(category)));
  state.counters["pictures"] = static_cast<double>(only.jobs().size());
}
BENCHMARK(BM_Category)
    ->DenseRange(0, Vellmora::content::ART_CATEGORY_COUNT - 1)
    ->Unit(benchmark::kMillisecond);

void BM_BindCommonResource(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.dataDir = bench::RunFolder::Path();
  engine::Runtime runtime{options};
  ArtSet set = ArtSet::Build();
  for (auto _ : state) {
    Vellmora::CommonResource* common = Vellmora::content::CommonResourceBinder::Create(set);
    benchmark::DoNotOptimize(common);
  }
}
BENCHMARK(BM_BindCommonResource)->Unit(benchmark::kMicrosecond);

// A cache folder of the benchmark's own, removed at the end.
struct BenchCache {
  BenchCache()
      : folder(std::filesystem::temp_directory_path() /
               ("fennrick-artcache-bench-" + std::to_string(::getpid()))),
        path(Vellmora::content::ArtCache::FilePath(folder.string())) {}
  ~BenchCache() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  std::string path;
};

void CacheCase(benchmark::State& state, bool warm) {
  using Vellmora::content::ArtCache;
  const BenchCache cache;
  const ArtCatalog catalog = ArtCatalog::Everything();
  const ArtSet::Options options;
  if (warm) ArtCache::LoadOrBuild(catalog, options, cache.path);
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove(cache.path);
      state.ResumeTiming();
    }
    ArtCache::Loaded loaded = ArtCache::LoadOrBuild(catalog, options, cache.path);
    const bool hit = loaded.verdict == Vellmora::content::CacheReader::Verdict::Ok;
    if (hit != warm || !loaded.writeError.empty()) {
      state.SkipWithError(("the cache did not behave: " + loaded.reason + loaded.writeError).c_str());
      break;
    }
    benchmark::DoNotOptimize(loaded.set.pages().data());
  }
  std::error_code ec;
  state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(cache.path, ec)) / 1e6;
}

// A start after a change to the art code: draw everything (all cores), then store it.
void BM_Cache_ColdDrawAndStore(benchmark::State& state) { CacheCase(state, false); }
BENCHMARK(BM_Cache_ColdDrawAndStore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Every later start: load the pages and the picture table.
void BM_Cache_WarmLoad(benchmark::State& state) { CacheCase(state, true); }
BENCHMARK(BM_Cache_WarmLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
