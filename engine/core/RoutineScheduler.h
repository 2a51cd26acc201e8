#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Runs every routine of the runtime. Tasks live in a slot vector; the wait
// lists hold (index, generation) pairs so a stopped task is skipped cheaply.
// Steady-state passes allocate nothing: lists are swapped with reserved buffers.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  static RoutineScheduler* Current();

  RoutineHandle Start(Behaviour* host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Behaviour* host);
  // Called as a behaviour is destroyed: ends the routines that run its members
  // on another host (those it hosts itself end through StopAll).
  void StopOwnedBy(Behaviour* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t runningCount() const { return live_; }

  // Frame passes, called by the runtime in frame order.
  void RunFramePass();
  void RunFixedPass();
  void RunEndOfFramePass();

  // Used by the awaitables.
  void Suspend(std::uint32_t task, detail::WaitKind kind, double until,
               const std::function<bool()>* predicate, RoutineHandle awaited, bool invert);
  void SetLeaf(std::uint32_t task, Routine::Handle leaf);
  void MarkFinished(std::uint32_t task);
  Behaviour* HostOf(std::uint32_t task) const { return task < tasks_.size() ? tasks_[task].host : nullptr; }

 private:
  struct Task {
    Routine::Handle root;
    Routine::Handle leaf;
    Behaviour* host = nullptr;
    Behaviour* owner = nullptr;  // whose member the root runs, when that is not the host
    std::uint32_t generation = 1;
    std::int32_t nextOfHost = -1;
    std::int32_t prevOfHost = -1;
    detail::WaitKind wait = detail::WaitKind::None;
    bool inUse = false;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
    bool invert = false;
    std::int64_t sinceFrame = 0;  // the frame (or fixed step) in which the wait began
    double until = 0.0;
    const std::function<bool()>* predicate = nullptr;
    RoutineHandle awaited;
  };
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };

  std::uint32_t AllocateTask();
  void ResumeTask(std::uint32_t index);
  void ReleaseTask(std::uint32_t index);
  bool Ready(const Task& t) const;
  void RunList(std::vector<Entry>& list, std::vector<Entry>& scratch);
  bool Valid(Entry e) const {
    return e.index < tasks_.size() && tasks_[e.index].generation == e.generation && tasks_[e.index].inUse;
  }

  std::vector<Task> tasks_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> frameList_, fixedList_, endList_;
  std::vector<Entry> frameScratch_, fixedScratch_, endScratch_;
  std::size_t live_ = 0;
  std::size_t foreignOwned_ = 0;  // tasks with an owner: destroying a behaviour looks for them only then
  std::int64_t fixedStepCount_ = 0;
};

}  // namespace engine
