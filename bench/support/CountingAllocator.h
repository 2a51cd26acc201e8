#pragma once
#include <cstdint>

// Counts global operator new calls so benchmarks can report heap allocations
// per iteration. Linked into every benchmark program.
namespace bench {
std::uint64_t AllocationCount();
}
