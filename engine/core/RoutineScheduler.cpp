/*
 * Runs coroutines as tasks in a slot vector and resumes each when its wait is over. Start takes
 * the frame over from the Routine and resumes it at once. Suspend records the wait in the task and
 * adds an (index, generation) entry to one of three lists, and the frame, fixed and end-of-frame
 * passes each drain their own. ReleaseTask frees a finished or stopped task's slot and raises its
 * generation, so older handles and entries stop matching. Tasks of one host are chained through
 * slot indices, with the head kept in the behaviour.
 */
#include "engine/core/RoutineScheduler.h"

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

RoutineScheduler::RoutineScheduler() {
  tasks_.reserve(1024);
  tasks_.push_back(Task{});  // index 0 is the null handle
  tasks_[0].generation = 0;
  frameList_.reserve(1024);
  fixedList_.reserve(256);
  endList_.reserve(256);
  frameScratch_.reserve(1024);
  fixedScratch_.reserve(256);
  endScratch_.reserve(256);
  g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
  // A scheduler constructed later may already have replaced this one as current, and must stay so.
  if (g_current == this) g_current = nullptr;
}

std::uint32_t RoutineScheduler::AllocateTask() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(tasks_.size());
    tasks_.push_back(Task{});
  }
  Task& t = tasks_[index];
  // The generation outlives the reset. If a slot was released once, it went from 1 to 2; falling
  // back to the default 1 would make handles from its first use match again.
  std::uint32_t gen = t.generation;
  t = Task{};
  t.generation = gen;
  t.inUse = true;
  ++live_;
  return index;
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  if (Behaviour* owner = routine.owner(); owner != nullptr && owner != host && !owner->alive()) {
    Log::Error("a routine cannot start on a member of a destroyed behaviour");
    return {};
  }
  std::uint32_t index = AllocateTask();
  Task& t = tasks_[index];
  t.root = routine.release();
  t.leaf = t.root;
  t.root.promise().task = index;
  t.host = host;
  // Only an owner other than the host is recorded. The count lets StopOwnedBy skip its scan when
  // there are none.
  if (Behaviour* owner = t.root.promise().owner; owner != nullptr && owner != host) {
    t.owner = owner;
    ++foreignOwned_;
  }
  if (host != nullptr) {
    // New tasks go to the front, so StopAll meets the newest first.
    t.nextOfHost = host->routineHead_;
    if (host->routineHead_ >= 0)
      tasks_[static_cast<std::size_t>(host->routineHead_)].prevOfHost = static_cast<std::int32_t>(index);
    host->routineHead_ = static_cast<std::int32_t>(index);
  }
  // Built before the resume, which may grow tasks_ and leave t dangling, or end the task and raise
  // the slot's generation. In that case the returned handle already reads as not running.
  RoutineHandle handle{index, t.generation};
  ResumeTask(index);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  if (h.index == 0 || h.index >= tasks_.size()) return false;
  const Task& t = tasks_[h.index];
  return t.inUse && t.generation == h.generation && !t.finished && !t.stopRequested;
}

void RoutineScheduler::ResumeTask(std::uint32_t index) {
  {
    Task& t = tasks_[index];
    // Suspend sets this again if the routine begins a new wait. If it is still None afterwards,
    // nothing would ever resume the task, so it is released below.
    t.wait = detail::WaitKind::None;
    t.running = true;
    Routine::Handle leaf = t.leaf;
    leaf.resume();  // may start other routines and grow tasks_: re-read below
  }
  Task& t = tasks_[index];
  t.running = false;
  if (t.finished || t.stopRequested || t.wait == detail::WaitKind::None) ReleaseTask(index);
}

void RoutineScheduler::ReleaseTask(std::uint32_t index) {
  Task& t = tasks_[index];
  if (!t.inUse) return;
  if (t.running) {  // stopped from inside itself: finish once it suspends
    t.stopRequested = true;
    return;
  }
  // Unlinking writes to the host's routineHead_, so a host must outlive the tasks still linked to
  // it.
  if (t.host != nullptr) {
    if (t.prevOfHost >= 0)
      tasks_[static_cast<std::size_t>(t.prevOfHost)].nextOfHost = t.nextOfHost;
    else
      t.host->routineHead_ = t.nextOfHost;
    if (t.nextOfHost >= 0) tasks_[static_cast<std::size_t>(t.nextOfHost)].prevOfHost = t.prevOfHost;
  }
  Routine::Handle root = std::exchange(t.root, {});
  t.inUse = false;
  t.host = nullptr;
  if (std::exchange(t.owner, nullptr) != nullptr) --foreignOwned_;
  ++t.generation;
  --live_;
  free_.push_back(index);
  // Destroying the root frame destroys nested frames it owns; their destructors
  // may stop other routines, so the slot is already consistent here.
  if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!IsRunning(h)) return;
  ReleaseTask(h.index);
}

// Each turn must remove the head or the loop would not end. ReleaseTask leaves a running task
// linked, so that case is unlinked by hand; with host cleared, the later release skips the
// unlinking.
void RoutineScheduler::StopAll(Behaviour* host) {
  while (host->routineHead_ >= 0) {
    auto index = static_cast<std::uint32_t>(host->routineHead_);
    Task& t = tasks_[index];
    if (t.running) {
      // Cannot free a running frame; unlink it from the host and let it end.
      t.stopRequested = true;
      host->routineHead_ = t.nextOfHost;
      if (t.nextOfHost >= 0) tasks_[static_cast<std::size_t>(t.nextOfHost)].prevOfHost = -1;
      t.host = nullptr;
      t.nextOfHost = t.prevOfHost = -1;
      continue;
    }
    ReleaseTask(index);
  }
}

void RoutineScheduler::StopOwnedBy(Behaviour* owner) {
  // Ends early once no foreign-owned task is left. The size is read each turn because destroying a
  // frame may start routines and grow tasks_.
  for (std::uint32_t i = 1; i < tasks_.size() && foreignOwned_ != 0; ++i) {
    if (tasks_[i].inUse && tasks_[i].owner == owner) ReleaseTask(i);
  }
}

void RoutineScheduler::StopEverything() {
  for (std::uint32_t i = 1; i < tasks_.size(); ++i) {
    if (tasks_[i].inUse) ReleaseTask(i);
  }
}

void RoutineScheduler::Suspend(std::uint32_t index, detail::WaitKind kind, double until,
                               const std::function<bool()>* predicate, RoutineHandle awaited, bool invert) {
  Task& t = tasks_[index];
  t.wait = kind;
  t.until = until;
  // Only the pointer is kept, so the predicate must stay valid until the wait ends.
  t.predicate = predicate;
  t.awaited = awaited;
  t.invert = invert;
  t.sinceFrame = kind == detail::WaitKind::FixedUpdate ? fixedStepCount_ : Time::frameCount();
  Entry e{index, t.generation};
  switch (kind) {
    case detail::WaitKind::FixedUpdate:
      fixedList_.push_back(e);
      break;
    case detail::WaitKind::EndOfFrame:
      endList_.push_back(e);
      break;
    default:
      frameList_.push_back(e);
      break;
  }
}

void RoutineScheduler::SetLeaf(std::uint32_t index, Routine::Handle leaf) { tasks_[index].leaf = leaf; }

void RoutineScheduler::MarkFinished(std::uint32_t index) { tasks_[index].finished = true; }

// The frame comparison keeps a wait from ending in the frame it began. A zero-second wait begun in
// Update of frame 10 is checked by that frame's routine pass, but is ready only in frame 11.
bool RoutineScheduler::Ready(const Task& t) const {
  using detail::WaitKind;
  switch (t.wait) {
    case WaitKind::NextFrame:
      return Time::frameCount() > t.sinceFrame;
    case WaitKind::Seconds:
      return Time::frameCount() > t.sinceFrame && Time::timeAsDouble() >= t.until;
    case WaitKind::Realtime:
      return Time::frameCount() > t.sinceFrame && Time::realtimeSinceStartupAsDouble() >= t.until;
    case WaitKind::Until:
      return Time::frameCount() > t.sinceFrame && ((*t.predicate)() != t.invert);
    case WaitKind::Routine:
      // No frame check here: a waiter can resume in the same pass in which the awaited routine
      // ended, if its entry comes later in the list. A null handle counts as ended.
      return !IsRunning(t.awaited);
    case WaitKind::FixedUpdate:
    case WaitKind::EndOfFrame:
      // Being in the list is enough, since a wait begun during a pass lands in the list for the
      // next one.
      return true;
    case WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::RunList(std::vector<Entry>& list, std::vector<Entry>& scratch) {
  scratch.clear();
  std::swap(list, scratch);  // waits begun during this pass land in the fresh list
  for (std::size_t i = 0; i < scratch.size(); ++i) {
    Entry e = scratch[i];
    // Skips entries whose slot was released or reused, and tasks told to stop while still running.
    if (!Valid(e) || tasks_[e.index].stopRequested) continue;
    if (Ready(tasks_[e.index])) {
      ResumeTask(e.index);
    } else {
      list.push_back(e);
    }
  }
  scratch.clear();
}

void RoutineScheduler::RunFramePass() { RunList(frameList_, frameScratch_); }

void RoutineScheduler::RunFixedPass() {
  ++fixedStepCount_;
  RunList(fixedList_, fixedScratch_);
}

void RoutineScheduler::RunEndOfFramePass() { RunList(endList_, endScratch_); }

}  // namespace engine
