#include <gtest/gtest.h>

#include <string>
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
    co_await engine::WaitUntil{[this] { return flag; }};
    resumedFrame = engine::Time::frameCount();
  }
  Routine While() {
    co_await engine::WaitWhile{[this] { return !flag; }};
    resumedFrame = engine::Time::frameCount();
  }
  Routine Fixed() {
    co_await engine::WaitForFixedUpdate{};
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
    co_await Inner();
    log.push_back("outer-end");
  }
  Routine AwaitHandle(engine::RoutineHandle h) {
    co_await h;
    log.push_back("other-done");
  }
  Routine Forever() {
    for (;;) {
      co_await engine::NextFrame{};
      log.push_back("tick");
    }
  }
  void LateUpdate() override { log.push_back("late"); }
};

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

TEST_F(CoreRoutine, NextFrameResumesOncePerFrameAfterUpdate) {
  Host* h = MakeHost();
  h->StartRoutine(h->Frames2());
  EXPECT_EQ(h->log, (std::vector<std::string>{"start"}));  // runs at once to its first wait
  Frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"start", "f1", "late"}));
  Frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"start", "f1", "late", "f2", "late"}));
}

// Frame at which a wait started in frame 0 resumes, with 1/8 s frames (exact in binary).
struct TimedCase {
  const char* name;
  float timeScale;
  int expectedFrame;
};

class CoreRoutineTimed : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(CoreRoutineTimed, SecondsFollowScaledTimeRealtimeDoesNot) {
  Host* h = MakeHost();
  engine::Time::set_timeScale(GetParam().timeScale);
  h->StartRoutine(h->Seconds(0.5f));
  Host* r = MakeHost();
  r->StartRoutine(r->Realtime(0.5f));
  Frames(12, 0.125);
  EXPECT_EQ(h->resumedFrame, GetParam().expectedFrame);
  EXPECT_EQ(r->resumedFrame, 4);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreRoutineTimed,
                         ::testing::Values(TimedCase{"Normal", 1.0f, 4}, TimedCase{"Half", 0.5f, 8},
                                           TimedCase{"Double", 2.0f, 2}),
                         [](const auto& tp) { return std::string(tp.param.name); });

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
  w->flag = true;
  Frames(1);
  EXPECT_EQ(w->resumedFrame, 4);
}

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
  Frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end", "late"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoreRoutine, AwaitingAnotherRoutineHandle) {
  Host* h = MakeHost();
  auto first = h->StartRoutine(h->Frames2());
  h->StartRoutine(h->AwaitHandle(first));
  Frames(3);
  auto it = std::find(h->log.begin(), h->log.end(), "other-done");
  ASSERT_NE(it, h->log.end());
  EXPECT_LT(std::find(h->log.begin(), h->log.end(), "f2"), it);
}

// Every way a host can go away stops its routines for good.
struct StopCase {
  const char* name;
  void (*stop)(Host*);
};

class CoreRoutineStop : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CoreRoutineStop, HostGoneStopsRoutineForGood) {
  Host* h = MakeHost();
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

INSTANTIATE_TEST_SUITE_P(
    Core, CoreRoutineStop,
    ::testing::Values(StopCase{"Disabled", [](Host* h) { h->set_enabled(false); }},
                      StopCase{"Deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
                      StopCase{"ParentDeactivated",
                               [](Host* h) {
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
  engine::Destroy(h->gameObject());
  Frames(10, 0.1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

int g_selfStopAfter = 0;

TEST_F(CoreRoutine, RoutineThatStopsItsOwnHostFinishesCleanly) {
  // The host's memory goes at the end of the frame, so the count lives outside it.
  g_selfStopAfter = 0;
  struct Self : engine::Behaviour {
    Routine Run() {
      co_await engine::NextFrame{};
      engine::DestroyImmediate(gameObject());
      ++g_selfStopAfter;  // the frame is still alive until it suspends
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
  auto handle = h->StartRoutine(h->Forever());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(rt().routines().runningCount(), 0u);
}

TEST_F(CoreRoutine, StopByHandleLeavesOthersRunning) {
  Host* h = MakeHost();
  auto a = h->StartRoutine(h->Forever());
  auto b = h->StartRoutine(h->Forever());
  h->StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  h->StopRoutine(a);  // twice is harmless
  Frames(1);
  EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "tick"), 1);
}

}  // namespace
