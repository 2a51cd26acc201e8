/*
 * Connects the coroutine machinery to the scheduler: it allocates frames, passes control between
 * nested routines and turns each wait into a Suspend call. A nested routine shares its awaiter's
 * task and becomes that task's leaf; when it ends, the final awaiter makes the outer one the leaf
 * again and resumes it. Every step looks up the current scheduler afresh, and it may be null.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  RoutineScheduler* s = RoutineScheduler::Current();
  return s != nullptr && s->IsRunning(*this);
}

namespace {

// Frame sizes in steps of 64 bytes up to 4 KiB; larger frames use the heap
// directly. Under AddressSanitizer frames are never reused, so that a frame
// used after its end is still caught.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

// Lives inside the unused block itself, so the lists need no memory of their own.
struct FreeFrame {
  FreeFrame* next;
};

struct FramePool {
  FreeFrame* free[kFrameClasses] = {};
  ~FramePool() {
    for (FreeFrame*& head : free) {
      while (head != nullptr) ::operator delete(std::exchange(head, head->next));
    }
  }
};

FramePool& Frames() {
  // One pool per thread, so the lists need no lock; a frame freed on another thread joins that
  // thread's list.
  thread_local FramePool pool;
  return pool;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuseFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kReuseFrames = false;
#else
constexpr bool kReuseFrames = true;
#endif
#else
constexpr bool kReuseFrames = true;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  // Rounds up to whole steps: 130 bytes give k = 3, a 192-byte block from free[2]. 4096 bytes give
  // 64, the last class, and 4097 go to the heap.
  const std::size_t k = (size + kFrameStep - 1) / kFrameStep;
  if (!kReuseFrames || k == 0 || k > kFrameClasses) return ::operator new(size);
  FreeFrame*& head = Frames().free[k - 1];
  if (FreeFrame* f = head) {
    head = f->next;
    return f;
  }
  // Takes the full class size, not just size, because the block may later serve any frame of its
  // class.
  return ::operator new(k* kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  // Must match the calculation in operator new, or a block would land in a list of the wrong size.
  const std::size_t k = (size + kFrameStep - 1) / kFrameStep;
  if (!kReuseFrames || k == 0 || k > kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  FreeFrame*& head = Frames().free[k - 1];
  head = new (frame) FreeFrame{head};
}

// Rethrows to learn the type, logs it and swallows it. The coroutine then reaches its final
// suspend as usual, so a routine awaiting this one resumes as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  RoutineScheduler* s = RoutineScheduler::Current();
  if (p.continuation) {
    // Suspend is given only a task, no coroutine handle, so the leaf must be up to date before the
    // outer routine runs and waits again. The cast back to Handle holds because continuation is
    // only set from a Handle, in NestedAwaiter.
    if (s != nullptr) s->SetLeaf(p.task, Handle::from_address(p.continuation.address()));
    return p.continuation;
  }
  if (s != nullptr) s->MarkFinished(p.task);
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
  Handle innerHandle = inner.h_;
  const std::uint32_t task = outer.promise().task;
  RoutineScheduler* s = RoutineScheduler::Current();
  Behaviour* owner = innerHandle.promise().owner;
  // A routine without an owner, such as a free function, or one owned by the outer routine's owner
  // or the task's host, runs nested below.
  if (s != nullptr && owner != nullptr && owner != outer.promise().owner && owner != s->HostOf(task)) {
    // Another behaviour's member runs as that behaviour's routine, so it ends
    // with it; this routine waits for it as for a handle.
    RoutineHandle started = owner->StartRoutine(std::move(inner));
    // Nothing to wait for: returning outer resumes it at once.
    if (!started.IsRunning()) return outer;
    s->Suspend(task, detail::WaitKind::Routine, 0, nullptr, started, false);
    return std::noop_coroutine();
  }
  // The inner frame's own waits use this number, so they suspend the whole chain.
  innerHandle.promise().task = task;
  innerHandle.promise().continuation = outer;
  if (s != nullptr) s->SetLeaf(task, innerHandle);
  return innerHandle;
}

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double until, const std::function<bool()>* predicate,
               RoutineHandle awaited, bool invert) {
  if (RoutineScheduler* s = RoutineScheduler::Current()) {
    s->Suspend(h.promise().task, kind, until, predicate, awaited, invert);
  }
}
}  // namespace detail

using detail::SuspendOn;
using detail::WaitKind;

void NextFrame::await_suspend(Routine::Handle h) const {
  SuspendOn(h, WaitKind::NextFrame, 0, nullptr, {}, false);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  // The deadline is fixed when the wait begins: at time 10, waiting 1.5 seconds gives 11.5.
  SuspendOn(h, WaitKind::Seconds, Time::timeAsDouble() + seconds, nullptr, {}, false);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  SuspendOn(h, WaitKind::Realtime, Time::realtimeSinceStartupAsDouble() + seconds, nullptr, {}, false);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  SuspendOn(h, WaitKind::FixedUpdate, 0, nullptr, {}, false);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  SuspendOn(h, WaitKind::EndOfFrame, 0, nullptr, {}, false);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  // A pointer is enough, since the awaiter holding the predicate lives in the suspended
  // coroutine's frame until it resumes.
  SuspendOn(h, WaitKind::Until, 0, &predicate, {}, false);
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  // Shares the Until kind; the last argument inverts the predicate's answer.
  SuspendOn(h, WaitKind::Until, 0, &predicate, {}, true);
}

void RoutineHandleAwaiter::await_suspend(Routine::Handle h) const {
  SuspendOn(h, WaitKind::Routine, 0, nullptr, handle, false);
}

}  // namespace engine
