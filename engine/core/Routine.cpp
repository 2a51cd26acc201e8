#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  RoutineScheduler* s = RoutineScheduler::Current();
  return s != nullptr && s->IsRunning(*this);
}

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
    if (s != nullptr) s->SetLeaf(p.task, Handle::from_address(p.continuation.address()));
    return p.continuation;
  }
  if (s != nullptr) s->MarkFinished(p.task);
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
  Handle innerHandle = inner.h_;
  innerHandle.promise().task = outer.promise().task;
  innerHandle.promise().continuation = outer;
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->SetLeaf(outer.promise().task, innerHandle);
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

void NextFrame::await_suspend(Routine::Handle h) const { SuspendOn(h, WaitKind::NextFrame, 0, nullptr, {}, false); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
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
  SuspendOn(h, WaitKind::Until, 0, &predicate, {}, false);
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  SuspendOn(h, WaitKind::Until, 0, &predicate, {}, true);
}

void RoutineHandleAwaiter::await_suspend(Routine::Handle h) const {
  SuspendOn(h, WaitKind::Routine, 0, nullptr, handle, false);
}

}  // namespace engine
