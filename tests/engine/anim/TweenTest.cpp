/*
 * Runs tweens through the fixture's frame stepping and checks the values they write, the callbacks
 * they fire and the handles they leave behind. A frame is 1/64 second, so a duration of 0.25 takes
 * 16 steps and the expected numbers follow from counting frames. Most tests start a tween, step
 * part of the way, look at the property, then step to the end. Others break the normal course by
 * killing, pausing, destroying the target or taking the tween system away. The system and the
 * clock are shared state, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vector3;

using AnimTween = animtest::AnimFixture;

// Calls a function from Update, to start tweens where game code does.
struct Starter : engine::Behaviour {
  std::function<void()> onUpdate;
  void Update() override {
    // The member is emptied before the function runs, so it runs in one Update only, and the
    // function may set a new one without having it wiped afterwards.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

TEST_F(AnimTween, MovesWithTheDefaultEaseAndLandsExactly) {
  GameObject* go = GameObject::Create("mover");
  Tween t = Tween::LocalMoveX(go->transform(), 100.0f, 1.0f);
  Step(32);                                                       // half of the second
  EXPECT_NEAR(go->transform()->localPosition().x, 75.0f, 1e-3f);  // OutQuad(0.5) = 0.75
  Step(32);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 100.0f);
  // The handle goes inactive and the count drops within the same step that writes the final value.
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(AnimTween, EveryTransformTweenDrivesItsOwnProperty) {
  struct Case {
    const char* name;
    std::function<Tween(engine::Transform*)> start;
    std::function<float(engine::Transform*)> read;
    float expected;
  };
  // Each entry pairs a tween with the getter it should move. The rotation to 270 also shows that
  // the angle is read back as given and not wrapped to -90.
  const std::vector<Case> cases = {
      {"Move",
       [](auto* t) {
         return Tween::Move(t, {10, 20, 0}, 0.5f);
       },
       [](auto* t) { return t->position().y; }, 20},
      {"MoveX", [](auto* t) { return Tween::MoveX(t, -30, 0.5f); }, [](auto* t) { return t->position().x; },
       -30},
      {"MoveY", [](auto* t) { return Tween::MoveY(t, 640, 0.5f); }, [](auto* t) { return t->position().y; },
       640},
      {"LocalMove",
       [](auto* t) {
         return Tween::LocalMove(t, {1, 2, 3}, 0.5f);
       },
       [](auto* t) { return t->localPosition().z; }, 3},
      {"LocalMoveY", [](auto* t) { return Tween::LocalMoveY(t, 7, 0.5f); },
       [](auto* t) { return t->localPosition().y; }, 7},
      {"Scale", [](auto* t) { return Tween::Scale(t, 0.25f, 0.5f); },
       [](auto* t) { return t->localScale().z; }, 0.25f},
      {"ScaleX", [](auto* t) { return Tween::ScaleX(t, 0.5f, 0.5f); },
       [](auto* t) { return t->localScale().x; }, 0.5f},
      {"ScaleY", [](auto* t) { return Tween::ScaleY(t, 3, 0.5f); }, [](auto* t) { return t->localScale().y; },
       3},
      {"Rotate", [](auto* t) { return Tween::Rotate(t, 270, 0.5f); }, [](auto* t) { return t->rotationZ(); },
       270},
      {"LocalRotate", [](auto* t) { return Tween::LocalRotate(t, -45, 0.5f); },
       [](auto* t) { return t->localRotationZ(); }, -45},
  };
  GameObject* parent = GameObject::Create("parent");
  // The offset makes world and local positions differ. MoveY to 640 must read 640 in world space;
  // had it written the local position, the world value would be 690.
  parent->transform()->set_position({100, 50, 0});
  for (const Case& c : cases) {
    // A new child for each case, so no earlier tween has touched the values being read.
    GameObject* go = GameObject::Create(c.name, parent->transform());
    c.start(go->transform());
    Step(32);
    EXPECT_NEAR(c.read(go->transform()), c.expected, 1e-3f) << c.name;
  }
}

TEST_F(AnimTween, DelayHoldsTheStartUntilItEndsAndReadsTheStartValueThen) {
  GameObject* go = GameObject::Create("mover");
  Tween t = Tween::LocalMoveX(go->transform(), 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
  Step(8);
  // A tween waiting in its delay does not count as playing.
  EXPECT_FALSE(t.IsPlaying());
  go->transform()->set_localPosition({-10, 0, 0});  // moved during the delay: the tween starts from here
  Step(8);                                          // delay over, no time left for the tween yet
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -10.0f);
  Step(16);  // half of the tween
  // Halfway from -10 to 10 is 0. A start value read when the tween was created would have been 0,
  // giving 5 here.
  EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-4f);
  Step(16);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.0f);
}

// Both short tweens end on frame 16, one after 0.25 seconds and the other after a delay and a run
// of 0.125 each, so the order in which they were started decides. The instant one is started last
// but finishes first.
TEST_F(AnimTween, CallbacksFireOnceInFinishingOrderThenStartOrder) {
  std::vector<std::string> order;
  GameObject* go = GameObject::Create("a");
  Tween::LocalMoveX(go->transform(), 1, 0.5f).OnComplete([&] { order.push_back("long"); });
  Tween::LocalMoveY(go->transform(), 1, 0.25f).OnComplete([&] { order.push_back("short-1"); });
  Tween::ScaleX(go->transform(), 2, 0.125f).SetDelay(0.125f).OnComplete([&] { order.push_back("short-2"); });
  Tween::ScaleY(go->transform(), 2, 0.0f).OnComplete([&] { order.push_back("instant"); });
  // Runs twice as long as the longest tween, so a callback that fired again would show up in the
  // list.
  Step(64);
  EXPECT_EQ(order, (std::vector<std::string>{"instant", "short-1", "short-2", "long"}));
}

TEST_F(AnimTween, ChildTweensStartedInACallbackBeginOnTheNextFrame) {
  GameObject* go = GameObject::Create("a");
  int done = 0;
  Tween::LocalMoveX(go->transform(), 1.0f, 0.25f).OnComplete([&] {
    Tween::LocalMoveX(go->transform(), 0.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  });
  Step(16);
  // The first tween ended in this step and its callback started the second, which has not moved
  // the object yet.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);
  Step(8);
  // Eight of the second tween's 16 frames have passed. Had it also advanced in the frame that
  // started it, this would read 0.4375.
  EXPECT_NEAR(go->transform()->localPosition().x, 0.5f, 1e-5f);
  Step(8);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
}

TEST_F(AnimTween, StartedInUpdateItAdvancesInTheSameFrame) {
  GameObject* go = GameObject::Create("a");
  auto* s = go->AddComponent<Starter>();
  bool done = false;
  s->onUpdate = [&] { Tween::LocalMoveX(go->transform(), 1, 0.25f).OnComplete([&] { done = true; }); };
  Step(1);
  // Unlike a tween started from a callback, this one moves in the frame it was started in, so 16
  // frames in total are enough to finish it.
  EXPECT_GT(go->transform()->localPosition().x, 0.0f);
  Step(15);
  EXPECT_TRUE(done);
}

TEST_F(AnimTween, KillWithAndWithoutCompleting) {
  GameObject* go = GameObject::Create("a");
  int calls = 0;
  Tween plain = Tween::LocalMoveX(go->transform(), 100, 1).OnComplete([&] { ++calls; });
  Step(16);
  const float x = go->transform()->localPosition().x;
  plain.Kill();
  Step(16);
  // Exact equality is right here, because nothing writes the position once the tween is killed.
  EXPECT_EQ(go->transform()->localPosition().x, x);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(plain.IsActive());

  Tween completing = Tween::LocalMoveY(go->transform(), 50, 1).SetDelay(10).OnComplete([&] { ++calls; });
  completing.Kill(true);  // still in its delay: it starts and ends at once
  EXPECT_EQ(go->transform()->localPosition().y, 50.0f);
  EXPECT_EQ(calls, 1);
  completing.Kill(true);  // an ended handle does nothing
  EXPECT_EQ(calls, 1);
}

TEST_F(AnimTween, KillAllByTargetTakesTheObjectsComponentsButNotOthers) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* tint = a->AddComponent<animtest::Tinted>();
  Tween::LocalMoveX(a->transform(), 1, 1);
  Tween::Fade(tint, 0.0f, 1);
  Tween::LocalMoveX(b->transform(), 1, 1);
  // Counting by object covers the tween on its transform and the one on its component.
  EXPECT_EQ(Tween::CountOf(a), 2);
  // A component as the argument matches only tweens on that component, so the fade survives until
  // the next line names the whole object.
  EXPECT_EQ(Tween::KillAll(a->transform()), 1);
  EXPECT_EQ(Tween::KillAll(a), 1);
  EXPECT_EQ(Tween::CountOf(b), 1);
  Tween::KillEverything();
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(AnimTween, ATweenDiesWithItsTargetWithoutCallingBack) {
  struct Case {
    const char* name;
    bool immediate;
  };
  // Destroy and DestroyImmediate are both tried, since a tween must not outlive its target
  // whichever way the target goes.
  for (const Case c : {Case{"deferred", false}, Case{"immediate", true}}) {
    GameObject* go = GameObject::Create(c.name);
    auto* tint = go->AddComponent<animtest::Tinted>();
    int calls = 0;
    Tween move = Tween::Move(go->transform(), {5, 5, 0}, 0.5f).OnComplete([&] { ++calls; });
    Tween fade = Tween::Fade(tint, 0.0f, 0.5f).OnComplete([&] { ++calls; });
    // Four of 32 frames: both tweens are under way and have an end still to come, which must now
    // never be reported.
    Step(4);
    if (c.immediate) {
      engine::DestroyImmediate(go);
    } else {
      engine::Destroy(go);
    }
    Step(64);  // the setters capture raw pointers: the address sanitizer would see a late call
    EXPECT_EQ(calls, 0) << c.name;
    EXPECT_FALSE(move.IsActive()) << c.name;
    EXPECT_FALSE(fade.IsActive()) << c.name;
  }
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(AnimTween, UnscaledTweensIgnoreTheTimeScale) {
  GameObject* go = GameObject::Create("a");
  engine::Time::set_timeScale(0.0f);
  Tween::LocalMoveX(go->transform(), 1, 0.25f).SetEase(Ease::Linear);
  Tween::LocalMoveY(go->transform(), 1, 0.25f).SetEase(Ease::Linear).SetUnscaledTime();
  Step(8);
  // With the scale at zero scaled time stands still, while the other tween gets through 8 of its
  // 16 frames on real time.
  EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
  EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-5f);
  // The scale is a static setting, so it is put back before the test ends.
  engine::Time::set_timeScale(1.0f);
}

// A pass is 16 frames. SetLoops gives the total number of passes, not the extra ones, and the
// callback belongs to the whole run, not to each pass.
TEST_F(AnimTween, LoopsRestartOrGoBackAndForth) {
  GameObject* go = GameObject::Create("a");
  int restartDone = 0, yoyoDone = 0;
  Tween::LocalMoveX(go->transform(), 1, 0.25f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
    ++restartDone;
  });
  Tween::LocalMoveY(go->transform(), 1, 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([&] { ++yoyoDone; });
  Step(24);  // 1.5 passes
  // Both read 0.5 for different reasons: the restarting tween is going up for the second time, and
  // the yoyo is on its way back down.
  EXPECT_NEAR(go->transform()->localPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-5f);
  EXPECT_EQ(yoyoDone, 0);
  Step(8);
  EXPECT_EQ(yoyoDone, 1);
  // Two yoyo passes are out and back, so the tween finishes at its start value and not at its
  // target.
  EXPECT_NEAR(go->transform()->localPosition().y, 0.0f, 1e-5f);
  Step(16);
  EXPECT_EQ(restartDone, 1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);

  // A count of -1 has no last pass; 640 frames are 40 passes.
  Tween forever = Tween::ScaleX(go->transform(), 2, 0.25f).SetLoops(-1);
  Step(640);
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(AnimTween, PauseStopsTheClock) {
  GameObject* go = GameObject::Create("a");
  Tween t = Tween::LocalMoveX(go->transform(), 1, 0.5f).SetEase(Ease::Linear);
  Step(8);
  t.Pause();
  // As many frames as the whole tween takes, so a clock that kept running would have finished it.
  Step(32);
  EXPECT_NEAR(go->transform()->localPosition().x, 0.25f, 1e-5f);
  t.Play();
  Step(8);
  EXPECT_NEAR(go->transform()->localPosition().x, 0.5f, 1e-5f);
}

TEST_F(AnimTween, FadeTouchesOnlyAlphaAndTintReachesTheColour) {
  GameObject* go = GameObject::Create("a");
  auto* tint = go->AddComponent<animtest::Tinted>();
  auto* group = go->AddComponent<animtest::Faded>();
  tint->set_color({1.0f, 0.5f, 0.25f, 1.0f});
  Tween::Fade(tint, 0.0f, 0.25f).SetEase(Ease::Linear);
  Tween::Fade(group, 0.5f, 0.25f).SetEase(Ease::Linear);
  Step(8);
  EXPECT_NEAR(tint->color().a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(tint->color().g, 0.5f);
  // Halfway from the group's starting alpha of 1 to 0.5.
  EXPECT_NEAR(group->alpha(), 0.75f, 1e-5f);
  Step(8);
  EXPECT_EQ(tint->color(), engine::Color(1.0f, 0.5f, 0.25f, 0.0f));
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);

  Tween::ToColor(tint, engine::Color::black(), 0.25f).SetEase(Ease::Linear);
  Step(8);
  EXPECT_NEAR(tint->color().r, 0.5f, 1e-5f);
  // Alpha was left at 0 by the fade and black is opaque, so alpha rises while the other channels
  // fall. Fade would have left those channels alone.
  EXPECT_NEAR(tint->color().a, 0.5f, 1e-5f);
}

TEST_F(AnimTween, GenericTweensOverFloatsVectorsAndColours) {
  GameObject* go = GameObject::Create("owner");
  float f = 2.0f;
  Vector3 v{};
  engine::Color c = engine::Color::clear();
  std::vector<int> shown;
  Tween::To(
      go, [&] { return f; }, [&](float x) { f = x; }, 4.0f, 0.25f)
      .SetEase(Ease::Linear);
  Tween::To(
      go, [&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 6}, 0.25f)
      .SetEase(Ease::Linear);
  // Without an owner the tween is tied to no object's lifetime. It keeps the default ease, so its
  // colour is checked only at the end.
  Tween::To(
      nullptr, [&] { return c; }, [&](engine::Color x) { c = x; }, engine::Color::white(), 0.25f);
  Tween::Value(go, 0.0f, 120.0f, 0.25f, [&](float x) {
    shown.push_back(static_cast<int>(x));
  }).SetEase(Ease::Linear);
  Step(8);
  EXPECT_NEAR(f, 3.0f, 1e-5f);
  EXPECT_NEAR(v.z, 3.0f, 1e-5f);
  Step(8);
  EXPECT_EQ(c, engine::Color::white());
  // The cast to int cuts off the fraction, so a last value even slightly under 120 would be
  // recorded as 119.
  EXPECT_EQ(shown.back(), 120);
  // One call in each of the 16 frames, and none at the moment the tween is started.
  EXPECT_EQ(shown.size(), 16u);
}

TEST_F(AnimTween, FadeThroughExplicitAccessorsOfAColourOrAnAlpha) {
  GameObject* go = GameObject::Create("a");
  auto* tint = go->AddComponent<animtest::Tinted>();
  auto* group = go->AddComponent<animtest::Faded>();
  tint->set_color({0.2f, 0.4f, 0.6f, 1.0f});
  // The accessors' type decides what fades: a colour keeps its red, green and blue and only its
  // alpha moves, while a plain float is driven directly.
  Tween::Fade(
      tint, [tint] { return tint->color(); }, [tint](engine::Color c) { tint->set_color(c); }, 0.0f, 0.25f)
      .SetEase(Ease::Linear);
  Tween::Fade(
      group, [group] { return group->alpha(); }, [group](float a) { group->set_alpha(a); }, 0.0f, 0.25f)
      .SetEase(Ease::Linear);
  Step(8);
  EXPECT_NEAR(tint->color().a, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(tint->color().b, 0.6f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
  // Halfway through both tweens. Their accessors hold raw pointers to the components, so they must
  // not be called in the steps that follow.
  engine::DestroyImmediate(go);
  Step(8);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(AnimTween, WithoutASystemStartingLogsAndGivesAnInactiveHandle) {
  // The runtime is told to drop the system before the system is destroyed, so it is not left
  // holding a pointer to it.
  rt().RemoveSystem(tweens_.get());
  tweens_.reset();
  std::vector<std::string> errors;
  // The sink refers to a local list, so the previous sink must be put back before that list goes
  // away.
  auto previous = engine::Log::SetSink([&](engine::Log::Level level, std::string_view m) {
    if (level == engine::Log::Level::Error) errors.emplace_back(m);
  });
  GameObject* go = GameObject::Create("a");
  Tween t = Tween::LocalMoveX(go->transform(), 1, 1).SetEase(Ease::Linear).OnComplete([] {});
  engine::Log::SetSink(previous);
  EXPECT_FALSE(t.IsActive());
  // Only the start is reported. The chained calls on the inactive handle do nothing and add no
  // errors of their own.
  EXPECT_EQ(errors.size(), 1u);
  Step(4);
  EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
  tweens_ = std::make_unique<engine::TweenSystem>();  // for TearDown
}

TEST_F(AnimTween, RecordsAreReusedOnceTheirTweensHaveEnded) {
  GameObject* go = GameObject::Create("a");
  for (int round = 0; round < 3; ++round) {
    // Each batch lasts 8 frames and is gone before the next begins, so later rounds can take over
    // the records of earlier ones.
    for (int i = 0; i < 300; ++i) Tween::LocalMoveX(go->transform(), 1, 0.125f);
    EXPECT_EQ(Tween::ActiveCount(), 300u);
    Step(8);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
  }
  // A handle to an ended tween never reaches the record's next tween.
  Tween old = Tween::LocalMoveX(go->transform(), 1, 0.125f);
  Step(8);
  Tween fresh = Tween::LocalMoveY(go->transform(), 1, 0.5f);
  // The record may now belong to the new tween. If a handle were matched by its record alone, this
  // call would stop that tween.
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
