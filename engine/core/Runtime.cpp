/*
 * Drives one game world frame by frame and takes objects and behaviours through waking, enabling,
 * starting, disabling and destruction. Step advances the clocks, then runs fixed steps, hooks,
 * routines and systems in a set order. Activity changes pass through PropagateActive and
 * SyncRunning, which call Awake, OnEnable and OnDisable and keep the lists of running behaviours
 * up to date. Those lists are nulled rather than erased from, so behaviours can leave during a
 * pass. Destroy only queues; DestroyImmediate runs the callbacks, and FlushDestroyed frees the
 * memory when no hook pass is in progress.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Runtime* g_runtime = nullptr;
constexpr double kPrefsAutosaveDelay = 0.5;  // seconds of real time after a change
}  // namespace

Runtime& Runtime::Current() {
  // A reference cannot express "none", so this aborts; TryCurrent returns null instead.
  if (g_runtime == nullptr) {
    Log::Error("no runtime is running");
    std::abort();
  }
  return *g_runtime;
}

Runtime* Runtime::TryCurrent() { return g_runtime; }
Runtime& CurrentRuntime() { return Runtime::Current(); }

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  if (g_runtime != nullptr) Log::Warning("a second runtime replaces the current one");
  g_runtime = this;
  Time::Reset();
  // Must come before the step cap below, which is computed from the step length.
  Time::set_fixedDeltaTime(options_.fixedDeltaTime);
  // Enough steps for the longest frame at normal speed, so only a faster time
  // scale (or a lower cap set by hand) makes the cap cut game time.
  Time::set_maximumFixedStepsPerFrame(
      static_cast<int>(std::ceil(Time::maximumDeltaTime() / Time::fixedDeltaTime() - 1e-4f)));
  if (options_.seed.has_value()) {
    Random::InitState(*options_.seed);
  } else {
    Random::ResetState();
  }
  // Must come before the PrefsStore is made, as its folder is asked from Application.
  Application::Configure(options_);
  behaviours_.reserve(1024);
  for (auto& list : hooked_) list.reserve(1024);
  startQueue_.reserve(256);
  destroyQueue_.reserve(256);
  scenes_ = std::make_unique<SceneManager>();
  prefs_ = std::make_unique<PrefsStore>(Application::persistentDataPath());
  prefs_->Load();
}

Runtime::~Runtime() {
  // Quit handlers run while the scenes are still whole. Tearing down the scenes can run callbacks
  // that change settings, hence the second save further down, and g_runtime is cleared last so
  // that such code can still reach the runtime.
  SendApplicationQuit();
  scenes_->DestroyAll();
  FlushDestroyed();
  scheduler_.StopEverything();
  prefs_->Save();
  scenes_.reset();
  if (g_runtime == this) g_runtime = nullptr;
}

// --- frame loop --------------------------------------------------------------

void Runtime::Step(double dt) {
  Time::State& t = Time::s_;
  if (dt < 0.0) dt = 0.0;
  t.frameCount += 1;
  // Real time takes the whole dt; only game time is cut by the maximum delta and scaled.
  t.realtime += dt;
  double unscaled = std::min(dt, t.maximumDelta);
  double scaled = unscaled * t.timeScale;
  // Fixed time trails game time by less than one step. A frame that would need
  // more steps than the cap gives up the surplus whole steps of game time as
  // well: dropping them from fixed time alone would leave the two apart for
  // good, and waits begun in a fixed step would end early.
  const auto due = static_cast<int>((t.accumulator + scaled + 1e-9) / t.fixedDelta);
  // With a step of 0.02, a cap of 5, 0.01 left over and 0.2 of scaled time, due is 10. The 5
  // surplus steps take 0.1 off, so the accumulator becomes 0.11, and five steps leave the same
  // 0.01 as before.
  if (due > t.maxFixedSteps) {
    scaled -= static_cast<double>(due - t.maxFixedSteps) * t.fixedDelta;
    unscaled = scaled / t.timeScale;  // due > 0, so the scale is not zero
  }
  t.unscaledDelta = unscaled;
  t.delta = scaled;
  t.unscaledTime += unscaled;
  t.time += scaled;
  t.accumulator += scaled;

  for (auto& [order, s] : systems_) s->OnFrameBegin();
  FlushStarts();

  // The tolerance matches the one used for due, so a step is not lost to rounding when the
  // accumulator falls a hair short of a full step.
  for (int steps = 0; steps < t.maxFixedSteps && t.accumulator + 1e-9 >= t.fixedDelta; ++steps) {
    t.accumulator -= t.fixedDelta;
    t.fixedTime += t.fixedDelta;
    t.inFixedStep = true;
    // Repeated in every step so that a behaviour enabled during the previous one gets Start before
    // its first FixedUpdate.
    FlushStarts();
    Dispatch(Behaviour::kFixedUpdate);
    for (auto& [order, s] : systems_) s->OnFixedStep();
    scheduler_.RunFixedPass();
    t.inFixedStep = false;
  }
  // A step taken on the tolerance can leave a tiny negative remainder.
  if (t.accumulator < 0.0) t.accumulator = 0.0;

  FlushStarts();
  updatePassBegun_ = true;
  Dispatch(Behaviour::kUpdate);
  // Routines run between Update and LateUpdate, so they see the results of this frame's Update and
  // LateUpdate sees theirs.
  scheduler_.RunFramePass();
  for (auto& [order, s] : systems_) s->OnAnimate();
  Dispatch(Behaviour::kLateUpdate);
  for (auto& [order, s] : systems_) s->OnRender();
  scheduler_.RunEndOfFramePass();
  for (auto& [order, s] : systems_) s->OnFrameEnd();
  // Destruction comes before compaction so that the tombstones it leaves can be removed in the
  // same frame. Compaction moves entries, so it must stay outside the hook passes.
  FlushDestroyed();
  CompactBehaviours();
  updatePassBegun_ = false;

  if (prefs_->dirty() && t.realtime - prefs_->changedAt() >= kPrefsAutosaveDelay) prefs_->Save();
}

void Runtime::StepFrames(int frames, double dt) {
  // A quit request lets the current frame finish and prevents the next.
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void Runtime::AddSystem(System* system, int order) {
  // Adding a system again moves it to the new order instead of listing it twice. Step walks
  // systems_ with range-for loops, so the list must not change from inside a system callback.
  RemoveSystem(system);
  // Equal orders keep the order of adding: with orders 0, 0 and 5 present, another 0 goes in just
  // before the 5.
  auto it = std::upper_bound(systems_.begin(), systems_.end(), order,
                             [](int o, const std::pair<int, System*>& e) { return o < e.first; });
  systems_.insert(it, {order, system});
}

void Runtime::RemoveSystem(System* system) {
  std::erase_if(systems_, [system](const auto& e) { return e.second == system; });
}

namespace {
// The positions here must agree with HookSlot, as both index hooked_ and hookIndex_.
constexpr std::uint8_t kHooks[3] = {Behaviour::kFixedUpdate, Behaviour::kUpdate, Behaviour::kLateUpdate};
constexpr int HookSlot(std::uint8_t hook) {
  return hook == Behaviour::kFixedUpdate ? 0 : hook == Behaviour::kUpdate ? 1 : 2;
}
}  // namespace

void Runtime::Dispatch(std::uint8_t hook) {
  // While this is above zero, FlushDestroyed keeps dead objects in memory, because one of their
  // methods may still be on the stack.
  ++dispatchDepth_;
  // Behaviours that start running during the pass act from the next one.
  const std::vector<Behaviour*>& list = hooked_[HookSlot(hook)];
  const std::size_t count = list.size();
  // Indexed because a hook may enable behaviours and make the vector reallocate.
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    // Skips tombstones, behaviours still waiting for Start, and those enabled too late in this
    // frame.
    if (b == nullptr || !b->started_ || b->firstHookFrame_ > Time::s_.frameCount) continue;
    switch (hook) {
      case Behaviour::kFixedUpdate:
        b->FixedUpdate();
        break;
      case Behaviour::kUpdate:
        b->Update();
        break;
      default:
        b->LateUpdate();
        break;
    }
  }
  --dispatchDepth_;
}

void Runtime::FlushStarts() {
  // The size is read each turn, so behaviours queued by a Start call are started in the same
  // flush.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].get();
    if (b == nullptr) continue;
    // Cleared even if the behaviour is not running now, so that enabling it later can queue it
    // again.
    b->startQueued_ = false;
    if (b->started_ || !b->running_) continue;
    b->started_ = true;
    b->Start();
  }
  startQueue_.clear();
}

// Compacting writes every listed behaviour's slot, so it waits until a
// quarter of a list is tombstones; passes skip them meanwhile.
namespace {
bool WorthCompacting(std::size_t tombstones, std::size_t size) {
  // With 100 entries, 24 tombstones are left alone and 25 trigger compacting. The zero test is
  // needed because an empty list would pass the second condition.
  return tombstones != 0 && tombstones * 4 >= size;
}
}  // namespace

void Runtime::CompactBehaviours() {
  if (WorthCompacting(tombstones_, behaviours_.size())) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* b = behaviours_[i];
      if (b == nullptr) continue;
      // DisableBehaviour finds the slot to clear through this index, so it must follow every move.
      // Since out never passes i, the list can be packed in place with its order kept.
      b->listIndex_ = static_cast<std::int32_t>(out);
      behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    tombstones_ = 0;
  }
  for (int k = 0; k < 3; ++k) {
    if (!WorthCompacting(hookedTombstones_[k], hooked_[k].size())) continue;
    std::vector<Behaviour*>& list = hooked_[k];
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      Behaviour* b = list[i];
      if (b == nullptr) continue;
      b->hookIndex_[k] = static_cast<std::int32_t>(out);
      list[out++] = b;
    }
    list.resize(out);
    hookedTombstones_[k] = 0;
  }
}

// --- lifecycle ---------------------------------------------------------------

void Runtime::OnAttached(GameObject& owner, Component& component) {
  ++structureChanges_;
  Behaviour* b = component.asBehaviour();
  // On an inactive object, Awake is left to PropagateActive when the object first becomes active.
  if (b == nullptr || !owner.activeInHierarchy_) return;
  // Set before the call, so an activation walk started from inside Awake does not wake it a second
  // time.
  b->awoken_ = true;
  b->Awake();
  UpdateRunning(b);
}

bool Runtime::UpdateActive(GameObject* go) {
  // Counted even if nothing changes below, so a walk further up the stack knows to make another
  // pass.
  ++structureChanges_;
  return SyncActive(go);
}

bool Runtime::SyncActive(GameObject* go) {
  if (go->destroying_) return false;
  const bool want = go->ShouldBeActive();
  if (want == go->activeInHierarchy_) return false;
  PropagateActive(go, want);
  return true;
}

bool Runtime::UpdateRunning(Behaviour* b) {
  ++structureChanges_;
  return SyncRunning(b);
}

bool Runtime::SyncRunning(Behaviour* b) {
  // A behaviour is not enabled before its Awake, even if it otherwise should run.
  const bool want = b->awoken_ && b->ShouldRun();
  if (want == b->running_) {
    // Routines started before OnEnable (from Awake) end with the behaviour too.
    if (!want) b->StopAllRoutines();
    return false;
  }
  if (want) {
    EnableBehaviour(b);
  } else {
    DisableBehaviour(b);
  }
  return true;
}

void Runtime::EnableBehaviour(Behaviour* b) {
  b->running_ = true;
  // Whoever comes back after the Update pass has begun waits for the next frame,
  // as a behaviour added then does: no LateUpdate without this frame's Update.
  if (updatePassBegun_) b->firstHookFrame_ = Time::s_.frameCount + 1;
  // All bookkeeping is done before OnEnable, which may disable the behaviour again;
  // DisableBehaviour then finds valid indices to clear.
  b->listIndex_ = static_cast<std::int32_t>(behaviours_.size());
  behaviours_.push_back(b);
  for (int k = 0; k < 3; ++k) {
    if ((b->hooks_ & kHooks[k]) == 0) continue;
    b->hookIndex_[k] = static_cast<std::int32_t>(hooked_[k].size());
    hooked_[k].push_back(b);
  }
  // Start is queued once even if the behaviour is switched off and on before the next flush, and
  // not again after it has run.
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
  }
  b->OnEnable();
}

void Runtime::DisableBehaviour(Behaviour* b) {
  b->running_ = false;
  if (b->listIndex_ >= 0) {
    // Erasing instead would shift entries under a running pass and make the other behaviours'
    // indices wrong.
    behaviours_[static_cast<std::size_t>(b->listIndex_)] = nullptr;
    ++tombstones_;
    b->listIndex_ = -1;
  }
  for (int k = 0; k < 3; ++k) {
    if (b->hookIndex_[k] < 0) continue;
    hooked_[k][static_cast<std::size_t>(b->hookIndex_[k])] = nullptr;
    ++hookedTombstones_[k];
    b->hookIndex_[k] = -1;
  }
  // OnDisable comes first so that routines it starts are stopped as well.
  b->OnDisable();
  b->StopAllRoutines();
}

void Runtime::PropagateActive(GameObject* go, bool active) {
  go->activeInHierarchy_ = active;
  // Callbacks may add, remove or reparent anything: repeat until a pass finds
  // every component and child consistent with this object's state.
  bool changed = true;
  // If a callback flips this object's state, the nested walk has already dealt with the new state,
  // so this one gives up.
  while (changed && go->activeInHierarchy_ == active && !go->destroying_) {
    changed = false;
    const std::uint64_t seen = structureChanges_;
    for (std::size_t i = 0; i < go->components_.size() && go->activeInHierarchy_ == active; ++i) {
      Behaviour* b = go->components_[i]->asBehaviour();
      // A callback may have destroyed this component earlier in the walk.
      if (b == nullptr || b->gameObject_ != go || !b->alive()) continue;
      if (active && !b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        changed = true;
      }
      // The Sync form leaves structureChanges_ alone. Counting the walk's own changes would cost a
      // second pass each time.
      if (SyncRunning(b)) changed = true;
    }
    for (std::size_t i = 0; i < go->children_.size() && go->activeInHierarchy_ == active; ++i) {
      if (SyncActive(go->children_[i].get())) changed = true;
    }
    // Only a callback's change can leave the pass inconsistent.
    if (structureChanges_ == seen) break;
  }
}

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
  ++structureChanges_;
  // A child takes its parent's scene; a root goes to the active one, which is made if needed.
  Scene* scene = parent != nullptr ? parent->gameObject()->scene() : scenes_->EnsureActive();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* go = owned.get();
  if (parent != nullptr) {
    GameObject* p = parent->gameObject();
    go->parent_ = p;
    p->children_.push_back(std::move(owned));
  } else {
    scene->roots_.push_back(std::move(owned));
    // Roots made while a template runs are recorded, so that Instantiate can clear the mark and
    // update their activity once the tree is complete.
    if (buildDepth_ > 0) {
      go->building_ = true;
      building_.push_back(go);
    }
  }
  go->activeInHierarchy_ = go->ShouldBeActive();  // nothing on it yet to wake
  return go;
}

GameObject* Runtime::Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays) {
  // Nested calls share building_. If the outer level has recorded 2 roots, the inner one handles
  // entries from index 2 on and then shrinks the list back to 2.
  const std::size_t mark = building_.size();
  ++buildDepth_;
  // Made without a parent, since CreateObject marks and records only roots; the real parent is set
  // after the template has run.
  GameObject* root = CreateObject("GameObject", nullptr);
  Ref<GameObject> rootRef(root);
  if (tmpl) tmpl(*root);
  --buildDepth_;
  if (rootRef && parent != nullptr) root->transform()->SetParent(parent, worldPositionStays);
  // Clear the build marks of this level, then wake whatever is now active.
  std::vector<Ref<GameObject>> built;
  built.reserve(building_.size() - mark);
  for (std::size_t i = mark; i < building_.size(); ++i) {
    building_[i]->building_ = false;
    built.emplace_back(building_[i]);
  }
  building_.resize(mark);
  for (auto& ref : built) {
    if (GameObject* go = ref.get()) UpdateActive(go);
  }
  // Null if the template or a callback destroyed the root.
  return rootRef.get();
}

void Runtime::Destroy(Object* object) {
  if (object == nullptr || !object->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  }
  // Components have no queued flag, so one may be listed twice; the first entry destroys it and
  // the second has no effect.
  destroyQueue_.emplace_back(object);
}

// Marks the whole tree before any OnDestroy runs, so no handler sees part of it as still alive.
void Runtime::InvalidateTree(GameObject* go) {
  go->destroying_ = true;
  for (auto& c : go->components_) {
    c->destroying_ = true;
    static_cast<Object*>(c.get())->Invalidate();
  }
  go->Invalidate();
  for (auto& child : go->children_) InvalidateTree(child.get());
}

void Runtime::CallOnDestroyTree(GameObject* go) {
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    Behaviour* b = go->components_[i]->asBehaviour();
    if (b == nullptr) continue;
    b->StopAllRoutines();
    // Also ends routines that run this behaviour's members on another host, which StopAllRoutines
    // does not reach.
    scheduler_.StopOwnedBy(b);
    // A behaviour that never woke gets no OnDestroy, just as it got no Awake.
    if (b->awoken_) b->OnDestroy();
  }
  for (std::size_t i = 0; i < go->children_.size(); ++i) CallOnDestroyTree(go->children_[i].get());
}

// Passes ownership to the caller, or returns null if the object is not in its container.
std::unique_ptr<GameObject> Runtime::Detach(GameObject* go) {
  auto& list = Transform::ContainerOf(go);
  auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void Runtime::DestroyImmediate(GameObject* go) {
  if (go == nullptr || go->destroying_) return;
  ++structureChanges_;
  // Disable first so OnDisable runs while the object still reads as alive.
  if (go->activeInHierarchy_) PropagateActive(go, false);
  // An OnDisable handler may have destroyed this same object, in which case the nested call has
  // done the rest.
  if (go->destroying_) return;
  InvalidateTree(go);
  CallOnDestroyTree(go);
  // Memory goes at the end of the frame: callers up the stack may still be inside it.
  if (auto owned = Detach(go)) deadObjects_.push_back(std::move(owned));
}

void Runtime::DestroyImmediate(Component* c) {
  if (c == nullptr || c->destroying_) return;
  ++structureChanges_;
  GameObject* go = c->gameObject_;
  // An object does not go on without its Transform, so destroying that destroys the whole object.
  if (dynamic_cast<Transform*>(c) != nullptr) {
    DestroyImmediate(go);
    return;
  }
  auto* b = dynamic_cast<Behaviour*>(c);
  if (b != nullptr && b->running_) DisableBehaviour(b);
  c->destroying_ = true;
  static_cast<Object*>(c)->Invalidate();
  if (b != nullptr) {
    b->StopAllRoutines();
    scheduler_.StopOwnedBy(b);
    if (b->awoken_) b->OnDestroy();
  }
  auto& list = go->components_;
  // Looked up only now, because the callbacks above may have changed the component list.
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
  }
}

void Runtime::FlushDestroyed() {
  // The size is read each turn, so objects that callbacks queue here go in the same flush.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i].get();
    if (o == nullptr) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      DestroyImmediate(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      DestroyImmediate(c);
    }
  }
  destroyQueue_.clear();
  if (dispatchDepth_ == 0) {
    // Freeing may run destructors that destroy more; loop until quiet.
    while (!deadObjects_.empty() || !deadComponents_.empty()) {
      // Moved to locals first, because a destructor may add to the member lists while these are
      // being cleared.
      auto objects = std::move(deadObjects_);
      auto components = std::move(deadComponents_);
      deadObjects_.clear();
      deadComponents_.clear();
      // Components go before objects, so a component's gameObject_ still points to existing memory
      // if both died in the same batch.
      components.clear();
      objects.clear();
    }
  }
}

// --- application messages -----------------------------------------------------

void Runtime::CollectWoken(const GameObject& go, std::vector<Ref<Behaviour>>& out) {
  for (const auto& c : go.components_) {
    Behaviour* b = c->asBehaviour();
    if (b != nullptr && b->awoken_ && b->alive()) out.emplace_back(b);
  }
  for (const auto& child : go.children_) CollectWoken(*child, out);
}

// Handlers may change the scenes, so the list is taken first and each entry
// checked again before its call. Behaviours that have not woken get nothing:
// Awake comes before every other message.
template <typename F>
void Runtime::SendToEveryBehaviour(F&& send) {
  std::vector<Ref<Behaviour>> targets;
  // Only a starting size: behaviours_ holds running ones, while disabled but woken ones are
  // collected too.
  targets.reserve(behaviours_.size());
  scenes_->ForEachScene([&](const Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) CollectWoken(*scene.rootAt(i), targets);
  });
  for (const Ref<Behaviour>& ref : targets) {
    if (Behaviour* b = ref.get()) send(*b);
  }
}

void Runtime::SendApplicationFocus(bool focused) {
  // Set before the handlers run, so they read the new state.
  Application::SetFocused(focused);
  SendToEveryBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
  // Saved after the handlers, so that settings they write on losing focus are included.
  if (!focused) prefs_->Save();
}

void Runtime::SendApplicationPause(bool paused) {
  SendToEveryBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  if (paused) prefs_->Save();
}

void Runtime::SendApplicationQuit() {
  quitRequested_ = true;
  if (quitSent_) return;
  // Set before sending, so a handler that asks to quit again does not start a second round. The
  // destructor also calls this and then sends nothing new.
  quitSent_ = true;
  SendToEveryBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
  prefs_->Save();
}

// --- free functions -------------------------------------------------------------

GameObject* Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays) {
  return Runtime::Current().Instantiate(tmpl, parent, worldPositionStays);
}
// These forwards go through Current, so calling them with no runtime aborts.
void Destroy(Object* object) { Runtime::Current().Destroy(object); }
void DestroyImmediate(GameObject* object) { Runtime::Current().DestroyImmediate(object); }
void DestroyImmediate(Component* component) { Runtime::Current().DestroyImmediate(component); }

}  // namespace engine
