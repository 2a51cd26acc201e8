// Start-up cost of drawing the art set. The whole set must stay well under a
// second on one core; the per-category cases show where the time goes, and
// the binder case what filling the shared registry adds.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace

BENCHMARK_MAIN();
