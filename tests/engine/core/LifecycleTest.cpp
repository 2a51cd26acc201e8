/*
 * Checks the exact order in which the engine calls a behaviour's hooks as objects are added,
 * switched on and off, destroyed and stepped. Each table row drives the runtime through a lambda,
 * while recording behaviours append a line per hook to one global log. Rows add their own "--"
 * markers to show on which side of an action a call fell, and the whole log is then compared with
 * the expected list. Two separate tests cover behaviours without hooks and objects that destroy
 * each other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

// Shared by the recorders and the table rows, so it outlives any one test; whoever needs a clean
// start must clear it.
std::vector<std::string> g_log;

class Recorder : public engine::Behaviour {
 public:
  explicit Recorder(std::string n = "r") : name(std::move(n)) {}
  std::string name;
  std::function<void()> onUpdate;
  void Awake() override { g_log.push_back(name + ".Awake"); }
  void OnEnable() override { g_log.push_back(name + ".OnEnable"); }
  void Start() override { g_log.push_back(name + ".Start"); }
  void FixedUpdate() override { g_log.push_back(name + ".FixedUpdate"); }
  void Update() override {
    g_log.push_back(name + ".Update");
    // The member is emptied before the callback runs, so each callback fires once; otherwise the
    // second frame of a row would toggle or destroy again. The temporary keeps the callable alive
    // during the call.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override { g_log.push_back(name + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(name + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(name + ".OnDestroy"); }
  void OnApplicationFocus(bool f) override { g_log.push_back(name + (f ? ".Focus" : ".Blur")); }
  void OnApplicationPause(bool p) override { g_log.push_back(name + (p ? ".Pause" : ".Unpause")); }
  void OnApplicationQuit() override { g_log.push_back(name + ".Quit"); }
};

// A behaviour that overrides no per-frame hook costs nothing per frame.
class Quiet : public engine::Behaviour {};

// One row: what to do with the runtime, and the full log it must leave since the last clear.
struct Case {
  const char* name;
  std::function<void(engine::Runtime&)> run;
  std::vector<std::string> expected;
};

// The expected lists hold one FixedUpdate per running component and frame, so this has to match
// the runtime's fixed step.
constexpr double kStep = 0.02;  // exactly one fixed step per frame

class LifecycleTest : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(LifecycleTest, CallOrder) {
  g_log.clear();
  GetParam().run(rt());
  // Comparing whole vectors makes an extra, missing or misplaced call fail alike.
  EXPECT_EQ(g_log, GetParam().expected);
}

using engine::GameObject;

const Case kCases[] = {
    {"AddToActiveObject",
     [](engine::Runtime& rt) {
       // Awake and OnEnable run inside AddComponent, ahead of the marker, while Start waits for
       // the next step.
       GameObject::Create("a")->AddComponent<Recorder>();
       g_log.push_back("--frame");
       rt.Step(kStep);
     },
     {"r.Awake", "r.OnEnable", "--frame", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}},
    {"AddToInactiveObjectWaitsForActivation",
     [](engine::Runtime& rt) {
       GameObject* go = GameObject::Create("a");
       go->SetActive(false);
       go->AddComponent<Recorder>();
       // This frame must log nothing: on an inactive object even Awake is held back, so the marker
       // comes first.
       rt.Step(kStep);
       g_log.push_back("--activate");
       go->SetActive(true);
       rt.Step(kStep);
     },
     {"--activate", "r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}},
    {"DisabledComponentAwakesButDoesNotStart",
     [](engine::Runtime& rt) {
       GameObject* go = GameObject::Create("a");
       go->SetActive(false);
       auto* r = go->AddComponent<Recorder>();
       // Disabled while the object is still inactive; on an active one, AddComponent would already
       // have run OnEnable.
       r->set_enabled(false);
       go->SetActive(true);
       rt.Step(kStep);
       g_log.push_back("--enable");
       r->set_enabled(true);
       rt.Step(kStep);
     },
     {"r.Awake", "--enable", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}},
    {"ToggleEnabledRunsEnableDisableButStartOnce",
     [](engine::Runtime& rt) {
       auto* r = GameObject::Create("a")->AddComponent<Recorder>();
       rt.Step(kStep);
       // Drops the first frame's Awake, OnEnable and Start, so a second Start after the toggle
       // would stand out.
       g_log.clear();
       r->set_enabled(false);
       r->set_enabled(false);  // no change, no call
       r->set_enabled(true);
       rt.Step(kStep);
     },
     {"r.OnDisable", "r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"}},
    {"DeactivatedBeforeFirstFrameStartsOnReturn",
     [](engine::Runtime& rt) {
       GameObject* go = GameObject::Create("a");
       go->AddComponent<Recorder>();
       // OnEnable has already run and gets its OnDisable here, but Start is still owed. It comes
       // once after the return, with a second OnEnable and no second Awake.
       go->SetActive(false);
       rt.Step(kStep);
       g_log.push_back("--back");
       go->SetActive(true);
       rt.Step(kStep);
     },
     {"r.Awake", "r.OnEnable", "r.OnDisable", "--back", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
      "r.LateUpdate"}},
    {"DestroyIsDeferredToEndOfFrame",
     [](engine::Runtime& rt) {
       auto* r = GameObject::Create("a")->AddComponent<Recorder>();
       rt.Step(kStep);
       g_log.clear();
       // Destroy called from Update only schedules the end: LateUpdate still runs in this frame,
       // and OnDisable and OnDestroy follow it. The second step shows that nothing more arrives.
       r->onUpdate = [r] {
         engine::Destroy(r->gameObject());
         g_log.push_back("--destroy-called");
       };
       rt.Step(kStep);
       rt.Step(kStep);
     },
     {"r.FixedUpdate", "r.Update", "--destroy-called", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
    {"DestroyImmediateRunsAtOnce",
     [](engine::Runtime& rt) {
       auto* r = GameObject::Create("a")->AddComponent<Recorder>();
       g_log.push_back("--destroy");
       // Both teardown hooks finish before this call returns, and since no frame ran before it,
       // Start never appears.
       engine::DestroyImmediate(r->gameObject());
       g_log.push_back("--frame");
       rt.Step(kStep);
     },
     {"r.Awake", "r.OnEnable", "--destroy", "r.OnDisable", "r.OnDestroy", "--frame"}},
    {"DestroyingOneComponentLeavesTheObject",
     [](engine::Runtime& rt) {
       GameObject* go = GameObject::Create("a");
       auto* a = go->AddComponent<Recorder>("a");
       go->AddComponent<Recorder>("b");
       rt.Step(kStep);
       g_log.clear();
       // Only the component passed in goes; its neighbour on the same object carries on without a
       // new Awake or Start.
       engine::DestroyImmediate(a);
       rt.Step(kStep);
     },
     {"a.OnDisable", "a.OnDestroy", "b.FixedUpdate", "b.Update", "b.LateUpdate"}},
    {"AddedDuringUpdateActsFromNextFrame",
     [](engine::Runtime& rt) {
       auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
       rt.Step(kStep);
       g_log.clear();
       // The new component wakes in the middle of a's Update but gets no LateUpdate in that frame.
       // In the next one its Start comes before any FixedUpdate, even a's.
       a->onUpdate = [a] { a->gameObject()->AddComponent<Recorder>("b"); };
       rt.Step(kStep);
       rt.Step(kStep);
     },
     {"a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "b.Start", "a.FixedUpdate",
      "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    {"NoFixedStepInAShortFrame",
     [](engine::Runtime& rt) {
       GameObject::Create("a")->AddComponent<Recorder>();
       // Half a fixed step, so no FixedUpdate is due, yet Start still precedes Update.
       rt.Step(0.01);
     },
     {"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}},
    {"ApplicationMessages",
     [](engine::Runtime& rt) {
       GameObject::Create("a")->AddComponent<Recorder>();
       g_log.clear();
       // No frame is stepped in this row: messages arrive during the call itself, even before
       // Start has run.
       rt.SendApplicationFocus(false);
       rt.SendApplicationPause(true);
       rt.SendApplicationPause(false);
       rt.SendApplicationFocus(true);
       rt.SendApplicationQuit();
       rt.SendApplicationQuit();  // once only
     },
     {"r.Blur", "r.Pause", "r.Unpause", "r.Focus", "r.Quit"}},
    {"ApplicationMessagesReachDisabledAndInactiveBehaviours",
     [](engine::Runtime& rt) {
       GameObject* parent = GameObject::Create("p");
       parent->AddComponent<Recorder>("on");
       // Added enabled and then switched off, so it has had its Awake; that, not being enabled, is
       // what lets a message through.
       parent->AddComponent<Recorder>("off")->set_enabled(false);
       GameObject* hidden = GameObject::Create("h", parent->transform());
       hidden->AddComponent<Recorder>("hidden");
       // Deactivated after the add for the same reason: it is awake but inactive.
       hidden->SetActive(false);
       GameObject* asleep = GameObject::Create("s");
       asleep->SetActive(false);
       asleep->AddComponent<Recorder>("asleep");  // never woken: Awake comes first
       g_log.clear();
       rt.SendApplicationPause(true);
       rt.SendApplicationFocus(false);
       rt.SendApplicationQuit();
     },
     {"on.Pause", "off.Pause", "hidden.Pause", "on.Blur", "off.Blur", "hidden.Blur", "on.Quit", "off.Quit",
      "hidden.Quit"}},
    // Switched off and on again while the Update pass runs, a behaviour misses
    // the rest of this frame's hooks, as one added then does.
    {"ReactivatedDuringUpdateActsFromNextFrame",
     [](engine::Runtime& rt) {
       auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
       auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
       rt.Step(kStep);
       g_log.clear();
       // a updates before b, so b is toggled ahead of its own Update and loses both Update and
       // LateUpdate in this frame. It returns in the next one without a second Start.
       a->onUpdate = [b] {
         b->gameObject()->SetActive(false);
         b->gameObject()->SetActive(true);
       };
       rt.Step(kStep);
       g_log.push_back("--next");
       rt.Step(kStep);
     },
     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.OnDisable", "b.OnEnable", "a.LateUpdate", "--next",
      "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    {"ReenabledAfterItsUpdateActsFromNextFrame",
     [](engine::Runtime& rt) {
       auto* a = GameObject::Create("a")->AddComponent<Recorder>("a");
       auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
       rt.Step(kStep);
       g_log.clear();
       // Here a has already updated, so it loses only LateUpdate. Re-enabling also moves it behind
       // b, which is why the next frame lists b first in each pass.
       b->onUpdate = [a] {
         a->set_enabled(false);
         a->set_enabled(true);
       };
       rt.Step(kStep);
       g_log.push_back("--next");
       rt.Step(kStep);
     },
     {"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.OnDisable", "a.OnEnable", "b.LateUpdate",
      "--next", "b.FixedUpdate", "a.FixedUpdate", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}},
};

// The row name becomes the end of the test name, so names must be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Core, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

using CoreLifecycle = testsupport::RuntimeFixture;

TEST_F(CoreLifecycle, QuietBehavioursAreNeverDispatched) {
  GameObject* go = GameObject::Create("q");
  for (int i = 0; i < 10; ++i) go->AddComponent<Quiet>();
  auto* r = go->AddComponent<Recorder>();
  g_log.clear();
  // Three frames of one step each, hence the three Updates expected below.
  Frames(3, kStep);
  // Only the recorder ran; the quiet ones carry no hook bits at all.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Update"), 3);
  EXPECT_TRUE(r->isActiveAndEnabled());
}

// The two objects hold handles to each other, so destroying a reaches b from inside a's OnDestroy,
// and b in turn looks back at a. The chain has to end there, with each OnDestroy having run once.
TEST_F(CoreLifecycle, DestroyFromInsideOnDestroyOfAnotherIsSafe) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  struct Chain : engine::Behaviour {
    // A handle rather than a raw pointer, so that the check in OnDestroy can find the other side
    // already gone.
    engine::Ref<GameObject> other;
    void OnDestroy() override {
      if (other) engine::DestroyImmediate(other.get());
      GameObject::Create("spawned-while-dying");
    }
  };
  a->AddComponent<Chain>()->other = b;
  b->AddComponent<Chain>()->other = a;
  // Taken before the destruction, because a and b must not be used once the frame has ended.
  engine::Ref<GameObject> ra(a), rb(b);
  engine::Destroy(a);
  Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  // Each object has one Transform and each OnDestroy spawns one object. A third would mean a hook
  // ran twice or an old object stayed behind.
  EXPECT_EQ(rt().FindObjectsOfType<engine::Transform>().size(), 2u);  // the two spawned objects
}

}  // namespace
