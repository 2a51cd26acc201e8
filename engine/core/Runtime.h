#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class PrefsStore;
class System;
class Transform;

// An object template ("prefab"): fills a fresh root object with its tree.
using Template = std::function<void(GameObject& root)>;

struct RuntimeOptions {
  std::string dataDir;    // writable data folder; empty: flag, environment, then the user's data home
  std::string assetsDir;  // read-only data folder; empty: found beside the executable
  std::string language;   // device language override ("ko", "en"); empty: from the environment
  // Every runtime starts Random afresh: from this seed (any value, 0 included),
  // or without one from the sequence the process starts with.
  std::optional<std::uint32_t> seed;
  float fixedDeltaTime = 0.02f;
  int screenWidth = 720;
  int screenHeight = 1280;
};

// Owns one running game world: scenes, the frame loop, routines, systems.
// There is one current runtime at a time (tests make a fresh one per case).
//
// Frame order: systems' OnFrameBegin (input); pending Start calls; zero or more
// fixed steps (FixedUpdate, systems' OnFixedStep, fixed-step routines); Update;
// routines; systems' OnAnimate; LateUpdate; systems' OnRender; end-of-frame
// routines; systems' OnFrameEnd; deferred destruction; settings autosave.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* TryCurrent();

  // One frame that took dt seconds of real time.
  void Step(double dt);
  void StepFrames(int frames, double dt);

  void AddSystem(System* system, int order = 0);
  void RemoveSystem(System* system);

  GameObject* CreateObject(std::string name, Transform* parent);
  GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr, bool worldPositionStays = false);
  void Destroy(Object* object);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);

  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;

  // Focus, pause and quit reach every behaviour that has woken, enabled or
  // not, on active and inactive objects alike.
  void SendApplicationFocus(bool focused);
  void SendApplicationPause(bool paused);
  // Sends the quit message once, saves settings and marks the runtime as quitting.
  void SendApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  RoutineScheduler& routines() { return scheduler_; }
  SceneManager& scenes() { return *scenes_; }
  PrefsStore& prefs() { return *prefs_; }
  const RuntimeOptions& options() const { return options_; }
  std::size_t liveBehaviourCount() const { return behaviours_.size() - tombstones_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend class SceneManager;

  void OnAttached(GameObject& owner, Component& component);
  // Brings activeInHierarchy in line with GameObject::ShouldBeActive; true when it changed.
  bool UpdateActive(GameObject* object);
  // Brings a behaviour's running state in line with Behaviour::ShouldRun (OnEnable
  // or OnDisable); true when it changed. Stops its routines whenever it should not run.
  bool UpdateRunning(Behaviour* b);
  // The same, for the runtime's own walk: not counted as a change from outside.
  bool SyncActive(GameObject* object);
  bool SyncRunning(Behaviour* b);
  void PropagateActive(GameObject* object, bool active);
  void EnableBehaviour(Behaviour* b);
  void DisableBehaviour(Behaviour* b);
  void FlushStarts();
  void Dispatch(std::uint8_t hook);
  void CompactBehaviours();
  // Every woken behaviour of the tree, disabled or inactive ones too, in hierarchy order.
  static void CollectWoken(const GameObject& object, std::vector<Ref<Behaviour>>& out);
  template <typename F>
  void SendToEveryBehaviour(F&& send);
  void FlushDestroyed();
  void InvalidateTree(GameObject* object);
  void CallOnDestroyTree(GameObject* object);
  std::unique_ptr<GameObject> Detach(GameObject* object);

  RuntimeOptions options_;
  RoutineScheduler scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<PrefsStore> prefs_;
  std::vector<std::pair<int, System*>> systems_;

  std::vector<Behaviour*> behaviours_;  // running behaviours; null entries are tombstones
  std::size_t tombstones_ = 0;
  // Counts what callbacks may change under an activation walk (activity,
  // enabling, parents, components and objects made or destroyed): a walk whose
  // callbacks changed none of it needs no second pass.
  std::uint64_t structureChanges_ = 0;
  // The running behaviours that override each hook (fixed update, update, late
  // update), in the order they started running: a pass touches only those.
  std::vector<Behaviour*> hooked_[3];
  std::size_t hookedTombstones_[3] = {0, 0, 0};
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<GameObject*> building_;
  int buildDepth_ = 0;
  int dispatchDepth_ = 0;
  bool updatePassBegun_ = false;  // from this frame's Update pass to its end
  bool quitRequested_ = false;
  bool quitSent_ = false;
  double lastPrefsCheck_ = 0.0;
};

Runtime& CurrentRuntime();

// Game-code conveniences that act on the current runtime.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr, bool worldPositionStays = false);
void Destroy(Object* object);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

template <typename T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  scenes_->ForEachScene([&](const Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
      scene.rootAt(i)->GetComponentsInChildren(out, includeInactive);
  });
  return out;
}

template <typename T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  scenes_->ForEachScene([&](const Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount() && found == nullptr; ++i) {
      found = scene.rootAt(i)->GetComponentInChildren<T>(includeInactive);
    }
  });
  return found;
}

}  // namespace engine
