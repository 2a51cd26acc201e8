#pragma once
#include <cstdint>

// Counts global operator new calls so benchmarks can report heap allocations
// per iteration. Linked into every benchmark program.
namespace bench {
std::uint64_t AllocationCount();
// While on, every allocation prints its call stack to stderr (for finding the
// allocations of timed frames: FENNRICK_BENCH_TRACE_ALLOCS=1 in stage_bench).
void TraceAllocations(bool on);
}  // namespace bench
