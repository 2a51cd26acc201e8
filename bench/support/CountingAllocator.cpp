/*
 * Replaces the program's global operator new and delete, so that each new adds one to a shared
 * counter, writes its call stack to stderr if tracing is on, and then takes the memory from malloc
 * or aligned_alloc. The array forms of new forward to the single ones, so an allocation counts
 * once, and the deletes all end in free.
 */
#include "support/CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_trace{false};
// Set while a trace is being written, so an operator new reached from inside Trace is counted but
// not traced; without it such a call would recurse. It is per thread, so one thread's trace does
// not silence another's.
thread_local bool t_tracing = false;

void Trace(std::size_t size) {
  if (!g_trace.load(std::memory_order_relaxed) || t_tracing) return;
  t_tracing = true;
  void* frames[32];
  const int n = ::backtrace(frames, 32);
  char line[64];
  const int len = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
  if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
  ::backtrace_symbols_fd(frames, n, 2);
  t_tracing = false;
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) { g_trace.store(on, std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Trace(size);
  std::size_t a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment, as C11 asks of aligned_alloc: 40 bytes
  // at 32 give 71 / 32 * 32 = 64.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
