/*
 * Checks when coroutines started on a behaviour resume and what ends them. The tests create
 * objects on the fixture's runtime, start member coroutines on them, step the game with
 * Frames(count, seconds) and then read logs, tick counters or frame numbers. The order of log
 * entries matters, because a host's LateUpdate writes to the same log as its routines and so marks
 * a fixed point in each frame. Several tests also ask the runtime for its running routines, which
 * must be back at zero once a host is gone. Counters read after a behaviour's destruction live
 * outside it and are passed by pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
using CoreRoutine = testsupport::RuntimeFixture;

struct Host : engine::Behaviour {
  std::vector<std::string> log;
  // Stays -1 until a wait has ended. Frame numbers start at 0, so -1 cannot be mistaken for one.
  std::int64_t resumedFrame = -1;
  bool flag = false;

  Routine Frames2() {
    log.push_back("start");
    co_await engine::NextFrame{};
    log.push_back("f1");
    co_await engine::NextFrame{};
    log.push_back("f2");
  }
  Routine Seconds(float s) {
    co_await engine::WaitForSeconds{s};
    resumedFrame = engine::Time::frameCount();
  }
  Routine Realtime(float s) {
    co_await engine::WaitForSecondsRealtime{s};
    resumedFrame = engine::Time::frameCount();
  }
  Routine Until() {
    // The predicate reads flag through this, so the host has to be alive for as long as the wait
    // is polled.
    co_await engine::WaitUntil{[this] { return flag; }};
    resumedFrame = engine::Time::frameCount();
  }
  Routine While() {
    // Negated on purpose: the wait holds while flag is false, so setting flag to true ends this
    // wait just as it ends the one in Until.
    co_await engine::WaitWhile{[this] { return !flag; }};
    resumedFrame = engine::Time::frameCount();
  }
  Routine Fixed() {
    co_await engine::WaitForFixedUpdate{};
    // Records the phase in which the wait resumed, since a resume outside a fixed step would
    // otherwise look the same.
    log.push_back(engine::Time::inFixedTimeStep() ? "fixed-in-step" : "fixed-outside");
  }
  Routine EndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    log.push_back("eof");
  }
  Routine Inner() {
    log.push_back("inner-start");
    co_await engine::NextFrame{};
    log.push_back("inner-end");
  }
  Routine Outer() {
    log.push_back("outer-start");
    // Awaiting a fresh Routine runs it inline up to its first wait, so "inner-start" is logged
    // before StartRoutine returns to the test.
    co_await Inner();
    log.push_back("outer-end");
  }
  // Waits for a routine that is already running on its own, where Outer awaits one that it starts
  // itself.
  Routine AwaitHandle(engine::RoutineHandle h) {
    co_await h;
    log.push_back("other-done");
  }
  // Never ends by itself, so it must be stopped from outside. The first tick comes in the frame
  // after the start, then one follows per frame.
  Routine Forever() {
    for (;;) {
      co_await engine::NextFrame{};
      log.push_back("tick");
    }
  }
  void LateUpdate() override { log.push_back("late"); }
};

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

// Routines of one behaviour that another behaviour's routine awaits or starts.
// The counts live outside it, so they can be read once it is gone.
struct Worker : engine::Behaviour {
  // Has no end of its own: an awaiter can only get past it when the routine is stopped. The
  // counter behind the pointer must outlive the routine.
  Routine Work(int* ticks) {
    for (;;) {
      co_await engine::NextFrame{};
      ++*ticks;
    }
  }
  // Ends by itself in the second frame after its start, with two ticks counted.
  Routine Twice(int* ticks) {
    co_await engine::NextFrame{};
    ++*ticks;
    co_await engine::NextFrame{};
    ++*ticks;
  }
};

// Holds the tick counter for the worker's routines, so the count can still be read after the
// worker has been destroyed.
struct Awaiter : engine::Behaviour {
  Worker* worker = nullptr;
  int ticks = 0;
  std::vector<std::string> log;
  Routine AwaitWork() {
    log.push_back("before");
    co_await worker->Work(&ticks);
    log.push_back("after");
  }
  Routine AwaitTwice() {
    co_await worker->Twice(&ticks);
    log.push_back("after");
  }
};

// Each frame adds one entry from the routine and then "late", which shows that NextFrame resumes
// before LateUpdate and not twice in one frame.
TEST_F(CoreRoutine, NextFrameResumesOncePerFrameAfterUpdate) {
  Host* h = MakeHost();
  h->StartRoutine(h->Frames2());
  EXPECT_EQ(h->log, (std::vector<std::string>{"start"}));  // runs at once to its first wait
  Frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"start", "f1", "late"}));
  Frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"start", "f1", "late", "f2", "late"}));
}

// Frames of ended routines are kept for the next ones of their size: a
// reused frame must start the new routine from its beginning, with its own
// state, and two routines running side by side must never share one.
TEST_F(CoreRoutine, RoutinesStartedAfterOthersEndedRunFromTheirStart) {
  Host* first = MakeHost();
  first->StartRoutine(first->Frames2());
  // Two frames bring this routine to its end, so its coroutine frame is free for reuse when the
  // next one of the same size starts.
  Frames(2);
  Host* a = MakeHost();
  a->StartRoutine(a->Frames2());
  Frames(1);
  // Starts while a's routine is halfway, at "f1", so both are suspended at different points in the
  // same body.
  Host* b = MakeHost();
  b->StartRoutine(b->Frames2());
  // In this one frame a's routine reaches "f2" and ends while b's only reaches "f1". Shared state
  // would mix up the two logs.
  Frames(1);
  EXPECT_EQ(a->log, (std::vector<std::string>{"start", "f1", "late", "f2", "late"}));
  EXPECT_EQ(b->log, (std::vector<std::string>{"start", "f1", "late"}));
  Frames(1);
  EXPECT_EQ(b->log, (std::vector<std::string>{"start", "f1", "late", "f2", "late"}));
}

// Frame at which a wait started in frame 0 resumes, with 1/8 s frames (exact in binary).
struct TimedCase {
  const char* name;
  float timeScale;
  // The wait is 0.5 s of scaled time, so this is 0.5 / (0.125 * timeScale): 4 frames at scale 1, 8
  // at 0.5 and 2 at 2.
  int expectedFrame;
};

class CoreRoutineTimed : public testsupport::RuntimeFixture,
                         public ::testing::WithParamInterface<TimedCase> {};

TEST_P(CoreRoutineTimed, SecondsFollowScaledTimeRealtimeDoesNot) {
  Host* h = MakeHost();
  engine::Time::set_timeScale(GetParam().timeScale);
  h->StartRoutine(h->Seconds(0.5f));
  Host* r = MakeHost();
  r->StartRoutine(r->Realtime(0.5f));
  // Twelve frames are enough for the slowest case, which needs eight.
  Frames(12, 0.125);
  EXPECT_EQ(h->resumedFrame, GetParam().expectedFrame);
  // Real time ignores the scale, so 0.5 s is four frames of 0.125 s in every case.
  EXPECT_EQ(r->resumedFrame, 4);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreRoutineTimed,
                         ::testing::Values(TimedCase{"Normal", 1.0f, 4}, TimedCase{"Half", 0.5f, 8},
                                           TimedCase{"Double", 2.0f, 2}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A wait of no length must still suspend: nothing has resumed when StartRoutine returns, and the
// first frame after it ends the wait.
TEST_F(CoreRoutine, ZeroSecondsStillWaitsAFrame) {
  Host* h = MakeHost();
  h->StartRoutine(h->Seconds(0.0f));
  EXPECT_EQ(h->resumedFrame, -1);
  Frames(1);
  EXPECT_EQ(h->resumedFrame, 1);
}

TEST_F(CoreRoutine, Paused) {
  Host* h = MakeHost();
  engine::Time::set_timeScale(0.0f);
  h->StartRoutine(h->Seconds(0.1f));
  // Two seconds of real time pass, twenty times the wait, but at scale 0 the scaled time it counts
  // stands still.
  Frames(20, 0.1);
  EXPECT_EQ(h->resumedFrame, -1);
}

TEST_F(CoreRoutine, UntilAndWhileCheckEveryFrame) {
  Host* u = MakeHost();
  Host* w = MakeHost();
  u->flag = true;  // already true: still resumes on the next frame, not at once
  u->StartRoutine(u->Until());
  w->StartRoutine(w->While());
  EXPECT_EQ(u->resumedFrame, -1);
  Frames(3);
  EXPECT_EQ(u->resumedFrame, 1);
  EXPECT_EQ(w->resumedFrame, -1);
  // Set after three frames, so the next check is in frame 4, and that is where the wait must end.
  w->flag = true;
  Frames(1);
  EXPECT_EQ(w->resumedFrame, 4);
}

// The fixed step is 0.02 s. One frame of 0.01 s is too short to run a step, and the second brings
// the total to 0.02 s and runs one. The log also collects "late" entries, so the test counts
// matches instead of comparing the whole log.
TEST_F(CoreRoutine, FixedUpdateWaitResumesInsideTheNextFixedStep) {
  Host* h = MakeHost();
  h->StartRoutine(h->Fixed());
  Frames(1, 0.01);  // no fixed step yet
  EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "fixed-in-step"), 0);
  Frames(1, 0.01);
  EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "fixed-in-step"), 1);
}

TEST_F(CoreRoutine, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  Host* h = MakeHost();
  Frames(1);
  // Drops the "late" of the first frame, so that the log compared below covers exactly the one
  // frame after the start.
  h->log.clear();
  h->StartRoutine(h->EndOfFrame());
  Frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"late", "eof"}));
}

TEST_F(CoreRoutine, NestedRoutineRunsInlineAndOuterResumesWhenItEnds) {
  Host* h = MakeHost();
  auto handle = h->StartRoutine(h->Outer());
  EXPECT_EQ(h->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  EXPECT_TRUE(handle.IsRunning());
  // The outer routine goes on in the very frame in which the inner one ends. If it were resumed a
  // frame later, "outer-end" would come after "late".
  Frames(1);
  EXPECT_EQ(h->log,
            (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end", "late"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoreRoutine, AwaitingAnotherRoutineHandle) {
  Host* h = MakeHost();
  auto first = h->StartRoutine(h->Frames2());
  h->StartRoutine(h->AwaitHandle(first));
  // The awaited routine ends in frame 2. The third frame leaves room for the awaiter to wake, as
  // this test fixes only the order of the two entries and not the frame.
  Frames(3);
  auto it = std::find(h->log.begin(), h->log.end(), "other-done");
  // Needed before the comparison: with the entry missing, it would equal end(), and "f2" would
  // still sort before it.
  ASSERT_NE(it, h->log.end());
  EXPECT_LT(std::find(h->log.begin(), h->log.end(), "f2"), it);
}

// Every way a host can go away stops its routines for good.
struct StopCase {
  const char* name;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*stop)(Host*);
};

class CoreRoutineStop : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<StopCase> {};

// Runs the endless routine for two ticks, takes its host away by the case's means and expects the
// handle to be dead at once, without a frame in between. Where the host survives, it is switched
// on again and must gain no further tick.
TEST_P(CoreRoutineStop, HostGoneStopsRoutineForGood) {
  Host* h = MakeHost();
  // Turns false when the host is destroyed. After stop the test goes through this reference, as h
  // may then point to a destroyed object.
  engine::Ref<Host> ref(h);
  auto handle = h->StartRoutine(h->Forever());
  Frames(2);
  std::size_t ticks = static_cast<std::size_t>(std::count(h->log.begin(), h->log.end(), "tick"));
  EXPECT_EQ(ticks, 2u);
  GetParam().stop(h);
  EXPECT_FALSE(handle.IsRunning());
  Frames(3);
  if (ref) {
    // Coming back does not resume it.
    ref->gameObject()->SetActive(true);
    ref->set_enabled(true);
    Frames(2);
    EXPECT_EQ(static_cast<std::size_t>(std::count(ref->log.begin(), ref->log.end(), "tick")), ticks);
  }
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

// In the Destroyed case the reference is empty and the part that switches the host back on is
// skipped. StopAll is the one case where the host stays active and enabled, so it shows that
// stopping does not depend on the host's state.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreRoutineStop,
    ::testing::Values(StopCase{"Disabled", [](Host* h) { h->set_enabled(false); }},
                      StopCase{"Deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
                      StopCase{"ParentDeactivated",
                               [](Host* h) {
                                 // The host's own active flag is not touched here: it becomes
                                 // inactive only through the parent it has just been given.
                                 GameObject* p = GameObject::Create("p");
                                 h->transform()->SetParent(p->transform());
                                 p->SetActive(false);
                               }},
                      StopCase{"Destroyed", [](Host* h) { engine::DestroyImmediate(h->gameObject()); }},
                      StopCase{"StopAll", [](Host* h) { h->StopAllRoutines(); }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CoreRoutine, HostDestroyedMidWaitNeverResumes) {
  Host* h = MakeHost();
  engine::Ref<Host> ref(h);
  h->StartRoutine(h->Seconds(0.5f));
  Frames(2, 0.1);
  // Only 0.2 s of the 0.5 s wait have passed. The object goes at the end of the next frame, and
  // the ten frames run a full second, well past the moment the wait would have ended.
  engine::Destroy(h->gameObject());
  Frames(10, 0.1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

// Global because the member functions of a struct local to a test cannot use that test's local
// variables.
int g_selfStopAfter = 0;

TEST_F(CoreRoutine, RoutineThatStopsItsOwnHostFinishesCleanly) {
  // The host's memory goes at the end of the frame, so the count lives outside it.
  g_selfStopAfter = 0;
  struct Self : engine::Behaviour {
    Routine Run() {
      co_await engine::NextFrame{};
      // Destroys the host from inside its own running routine. The code up to the next co_await
      // still runs, so the routine must not touch members whose memory may be gone after that
      // point.
      engine::DestroyImmediate(gameObject());
      ++g_selfStopAfter;  // the frame is still alive until it suspends
      // The stopped routine is let go when it suspends here. The increment below is never reached,
      // which is why the count stays at 1.
      co_await engine::NextFrame{};
      ++g_selfStopAfter;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Self>();
  s->StartRoutine(s->Run());
  Frames(1);
  EXPECT_EQ(g_selfStopAfter, 1);
  EXPECT_EQ(rt().routines().runningCount(), 0u);
  Frames(2);
}

TEST_F(CoreRoutine, CannotStartOnInactiveObject) {
  Host* h = MakeHost();
  h->gameObject()->SetActive(false);
  // Starting is refused without an error: the caller gets a handle that is not running, and the
  // runtime keeps no entry for the routine.
  auto handle = h->StartRoutine(h->Forever());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

// A wait begun in a fixed step (as a collision message does) after a stalled
// frame lasts its full length in fixed steps.
TEST_F(CoreRoutine, SecondsBegunInAFixedStepAfterAStallLastTheirLength) {
  struct Stepper : engine::Behaviour {
    bool begin = false;
    int steps = 0;
    int stepsWaited = -1;
    void FixedUpdate() override {
      ++steps;
      // The exchange clears the request as it reads it, so a single wait begins. The step number
      // goes in by value and stays fixed while steps counts on.
      if (std::exchange(begin, false)) StartRoutine(Wait(steps));
    }
    Routine Wait(int from) {
      co_await engine::WaitForSeconds{0.5f};
      // Counts the fixed steps between the start and the end of the wait; the step in which it
      // began is not included.
      stepsWaited = steps - from;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Stepper>();
  Frames(3, 0.02);
  Frames(1, 1.0);  // a stalled frame
  s->begin = true;
  // Gives up after 60 frames, or 1.2 s. A wait that never ends leaves stepsWaited at -1, which
  // fails the lower bound below.
  for (int i = 0; i < 60 && s->stepsWaited < 0; ++i) Frames(1, 0.02);
  EXPECT_GE(s->stepsWaited, 24);  // 0.5 s is 25 steps; ending at most one step early
  EXPECT_LE(s->stepsWaited, 26);
}

// An awaited member of another behaviour belongs to that behaviour: it stops
// for good when that one goes, and the awaiting routine then carries on.
struct OwnerGoneCase {
  const char* name;
  void (*stop)(Worker*);
  // Ticks still expected after stop, on top of the two already counted.
  int ticksAfter;  // a destruction at the frame's end lets this frame's tick happen
};

class CoreRoutineOwnerGone : public testsupport::RuntimeFixture,
                             public ::testing::WithParamInterface<OwnerGoneCase> {};

// The awaited routine is endless, so "after" can only appear because the worker's end released the
// awaiter. It must appear exactly once, and both routines must be gone from the runtime
// afterwards.
TEST_P(CoreRoutineOwnerGone, AwaitedMemberStopsAndTheAwaiterGoesOn) {
  auto* a = GameObject::Create("a")->AddComponent<Awaiter>();
  a->worker = GameObject::Create("w")->AddComponent<Worker>();
  auto handle = a->StartRoutine(a->AwaitWork());
  Frames(2);
  EXPECT_EQ(a->ticks, 2);
  GetParam().stop(a->worker);
  Frames(3);
  EXPECT_EQ(a->ticks, 2 + GetParam().ticksAfter) << "the member ran on after its behaviour went";
  EXPECT_EQ(a->log, (std::vector<std::string>{"before", "after"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

// Only the deferred Destroy expects one more tick: the worker lives through the next frame, where
// its routine runs once more, making 3 in all. The other ways stop it before that frame, so the
// count stays at 2.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreRoutineOwnerGone,
    ::testing::Values(
        OwnerGoneCase{"DestroyedAtOnce", [](Worker* w) { engine::DestroyImmediate(w->gameObject()); }, 0},
        OwnerGoneCase{"DestroyedAtFrameEnd", [](Worker* w) { engine::Destroy(w->gameObject()); }, 1},
        OwnerGoneCase{"ComponentDestroyed", [](Worker* w) { engine::DestroyImmediate(w); }, 0},
        OwnerGoneCase{"Disabled", [](Worker* w) { w->set_enabled(false); }, 0},
        OwnerGoneCase{"Deactivated", [](Worker* w) { w->gameObject()->SetActive(false); }, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CoreRoutine, AwaitedMemberOfAnotherBehaviourRunsToItsEnd) {
  auto* a = GameObject::Create("a")->AddComponent<Awaiter>();
  a->worker = GameObject::Create("w")->AddComponent<Worker>();
  a->StartRoutine(a->AwaitTwice());
  Frames(1);
  EXPECT_EQ(a->ticks, 1);
  // After one frame the worker's routine sits at its second wait, so the awaiter must still be
  // suspended.
  EXPECT_TRUE(a->log.empty());
  Frames(1);
  EXPECT_EQ(a->ticks, 2);
  EXPECT_EQ(a->log, (std::vector<std::string>{"after"}));  // in the frame it ended
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

// The member of an inactive behaviour is not run at all, and awaiting it does not suspend. Both
// log entries are therefore there when StartRoutine returns, and no tick is ever counted.
TEST_F(CoreRoutine, AwaitingAMemberOfAnInactiveBehaviourGoesOnAtOnce) {
  auto* a = GameObject::Create("a")->AddComponent<Awaiter>();
  a->worker = GameObject::Create("w")->AddComponent<Worker>();
  a->worker->gameObject()->SetActive(false);
  a->StartRoutine(a->AwaitWork());
  EXPECT_EQ(a->log, (std::vector<std::string>{"before", "after"}));
  Frames(2);
  EXPECT_EQ(a->ticks, 0);
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

// Started on a host that is never hidden, a member routine outlives its own
// behaviour being hidden, but never its destruction.
TEST_F(CoreRoutine, MemberRoutineOnAnotherHostEndsOnlyWithItsBehavioursDestruction) {
  Host* keeper = MakeHost();
  auto* w = GameObject::Create("w")->AddComponent<Worker>();
  int ticks = 0;
  // The routine is a member of w but is started on keeper. Being hidden is judged by the host it
  // runs on, while destruction is judged by the behaviour whose members it uses.
  auto handle = keeper->StartRoutine(w->Work(&ticks));
  Frames(1);
  w->gameObject()->SetActive(false);
  Frames(1);
  // One tick from the frame before w was hidden and one from the frame after.
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(handle.IsRunning());
  engine::DestroyImmediate(w->gameObject());
  EXPECT_FALSE(handle.IsRunning());
  Frames(2);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

// A routine only runs on an enabled behaviour of an active object, including
// one started from Awake before the behaviour is switched off.
struct DisabledCase {
  const char* name;
  // Sets up a worker on the given object in the state under test. The counter belongs to the test
  // and outlives the routine.
  void (*make)(GameObject* go, int* ticks);
};

// Starts its routine from Awake and then switches itself off, as its fields ask. The fields must
// be set before Awake runs.
struct WakesWorking : Worker {
  int* ticks = nullptr;
  bool disable = false;
  bool deactivate = false;
  void Awake() override {
    // Runs only up to the first wait, so the start itself counts no tick. Switching off right
    // after it must end the routine before a first tick.
    StartRoutine(Work(ticks));
    if (disable) set_enabled(false);
    if (deactivate) gameObject()->SetActive(false);
  }
};

class CoreRoutineDisabled : public testsupport::RuntimeFixture,
                            public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(CoreRoutineDisabled, NeverRuns) {
  int ticks = 0;
  GameObject* go = GameObject::Create("w");
  GetParam().make(go, &ticks);
  Frames(3);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreRoutineDisabled,
                         ::testing::Values(DisabledCase{"StartedWhileDisabled",
                                                        [](GameObject* go, int* ticks) {
                                                          auto* w = go->AddComponent<Worker>();
                                                          w->set_enabled(false);
                                                          // The refusal must show in the returned handle at
                                                          // once, not only in the missing ticks later.
                                                          EXPECT_FALSE(
                                                              w->StartRoutine(w->Work(ticks)).IsRunning());
                                                        }},
                                           DisabledCase{"DisabledInAwake",
                                                        [](GameObject* go, int* ticks) {
                                                          // While the object is inactive, Awake is held back.
                                                          // That leaves time to set the fields; otherwise the
                                                          // routine would start with a null counter.
                                                          go->SetActive(false);
                                                          auto* w = go->AddComponent<WakesWorking>();
                                                          w->ticks = ticks;
                                                          w->disable = true;
                                                          go->SetActive(true);
                                                        }},
                                           DisabledCase{"DeactivatedInAwake",
                                                        [](GameObject* go, int* ticks) {
                                                          // Held inactive for the same reason. Here Awake then
                                                          // switches the whole object off again while it is
                                                          // being activated.
                                                          go->SetActive(false);
                                                          auto* w = go->AddComponent<WakesWorking>();
                                                          w->ticks = ticks;
                                                          w->deactivate = true;
                                                          go->SetActive(true);
                                                        }}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CoreRoutine, StopByHandleLeavesOthersRunning) {
  Host* h = MakeHost();
  auto a = h->StartRoutine(h->Forever());
  auto b = h->StartRoutine(h->Forever());
  h->StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  h->StopRoutine(a);  // twice is harmless
  Frames(1);
  // Only b's routine ticks in this frame. A count of 2 would mean that a was still running, and 0
  // that stopping a had stopped both.
  EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "tick"), 1);
}

}  // namespace
