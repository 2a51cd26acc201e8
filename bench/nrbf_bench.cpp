// Save codec: writing and reading one full merge kind (141 items, the most a
// kind can hold, in a list of capacity 256), with heap allocations per call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/save/nrbf/NrbfMergeAbility.h"
#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfWriter.h"
#include "support/CountingAllocator.h"

namespace {

using Vellmora::NrbfMergeAbility;

// Builds the shared input for both benchmarks. The first 140 items fill coordinates 0-9 by 0-13,
// and the last one takes -100 for both.
NrbfMergeAbility FullKind() {
  constexpr std::int32_t kRateOfFire = 2;
  NrbfMergeAbility data;
  data.eAbilityType = kRateOfFire;
  auto& list = data.mergeObjectDataList.emplace();
  // A .NET list doubling from 4 reaches 256 once it outgrows 128, and its version rises by one per
  // Add, hence 141.
  list.capacity = 256;
  list.version = 141;
  for (std::int32_t i = 0; i < 141; ++i) {
    const bool inSlot = i == 140;
    // For example, i = 139 gives {20, 9, 13, 2} and i = 140 gives {21, -100, -100, 2}.
    list.items.push_back({i % 30 + 1, inSlot ? -100 : i / 14, inSlot ? -100 : i % 14, kRateOfFire});
  }
  return data;
}

// Call after the timed loop: kAvgIterations divides the difference by the iteration count.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                   benchmark::Counter::kAvgIterations);
}

void BM_WriteFullKind(benchmark::State& state) {
  const NrbfMergeAbility data = FullKind();
  std::size_t bytes = 0;
  // Taken after FullKind so that building the input is not counted.
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    auto written = Vellmora::NrbfWriter::WriteMergeAbility(data);
    bytes = written.value().size();
    benchmark::DoNotOptimize(written);
  }
  ReportAllocations(state, before);
  // Every iteration encodes the same data, so the last size stands for all.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteFullKind);

void BM_ReadFullKind(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = Vellmora::NrbfWriter::WriteMergeAbility(FullKind()).value();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    auto read = Vellmora::NrbfReader::ReadMergeAbility(bytes);
    if (!read.ok()) {
      // SkipWithError does not leave the loop by itself, so the break must follow.
      state.SkipWithError(read.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(read);
  }
  ReportAllocations(state, before);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadFullKind);

}  // namespace

BENCHMARK_MAIN();
