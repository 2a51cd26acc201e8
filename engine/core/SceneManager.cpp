/*
 * Keeps builder functions by name and runs them to fill scenes, which it owns. A load finds the
 * builder, tears down the old scenes if it is a Single load, makes the new scene active while the
 * builder runs, then tells the loaded listeners. Objects kept across loads live in a separate
 * scene outside the normal list, so loads, unloads and lookups pass it by. The static calls work
 * on the instance held by the current Runtime.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Runtime::Current().scenes(); }

// Registering a name again replaces its earlier builder.
void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  Get().builders_[name] = std::move(builder);
}

// Adds an empty scene when none is active, so callers always get one to put objects in.
Scene* SceneManager::EnsureActive() {
  if (active_ == nullptr) {
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
  }
  return active_;
}

void SceneManager::DestroySceneObjects(Scene& scene) {
  Runtime& rt = Runtime::Current();
  while (!scene.roots_.empty()) {
    // The size shows whether the call took the root out of the list. If it is unchanged, the root
    // is dropped here, as the loop would otherwise never end.
    std::size_t before = scene.roots_.size();
    rt.DestroyImmediate(scene.roots_.back().get());
    if (scene.roots_.size() == before) scene.roots_.pop_back();  // already dying elsewhere
  }
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  SceneManager& sm = Get();
  auto it = sm.builders_.find(name);
  if (it == sm.builders_.end()) {
    Log::Error("LoadScene: no scene named '" + name + "' is registered");
    return nullptr;
  }
  Builder builder = it->second;  // the builder may register scenes itself
  if (mode == LoadSceneMode::Single) {
    // The list and the active pointer are emptied before anything is destroyed, so handlers that
    // look for scenes do not find the dying ones.
    std::vector<std::unique_ptr<Scene>> old = std::move(sm.scenes_);
    sm.scenes_.clear();
    sm.active_ = nullptr;
    for (auto& s : old) {
      s->loaded_ = false;
      sm.DestroySceneObjects(*s);
      for (auto& [id, l] : sm.unloadedListeners_) l(*s);
    }
    // Objects created by OnDestroy handlers would land in a dead scene; move them over.
    sm.scenes_.push_back(std::make_unique<Scene>(name));
    sm.active_ = sm.scenes_.back().get();
    for (auto& s : old) {
      for (auto& root : s->roots_) {
        root->SetSceneRecursive(sm.active_);
        sm.active_->roots_.push_back(std::move(root));
      }
    }
  } else {
    sm.scenes_.push_back(std::make_unique<Scene>(name));
    if (sm.active_ == nullptr) sm.active_ = sm.scenes_.back().get();
  }
  Scene* scene = sm.scenes_.back().get();
  if (mode == LoadSceneMode::Single) scene = sm.active_;
  Scene* previousActive = sm.active_;
  sm.active_ = scene;  // objects the builder creates belong to the new scene
  builder(*scene);
  // An additive load hands the active role back after building. If no scene was active beforehand,
  // the new one was already chosen above, so previousActive is that scene and it stays active.
  if (mode == LoadSceneMode::Additive && previousActive != nullptr) sm.active_ = previousActive;
  // Calling from a copy lets a listener add or remove listeners meanwhile; such changes count from
  // the next notification.
  auto listeners = sm.loadedListeners_;
  for (auto& [id, l] : listeners) l(*scene, mode);
  return scene;
}

bool SceneManager::UnloadScene(const std::string& name) {
  SceneManager& sm = Get();
  auto it = std::find_if(sm.scenes_.begin(), sm.scenes_.end(), [&](const auto& s) { return s->name() == name; });
  if (it == sm.scenes_.end()) return false;
  // Ownership moves to a local, so the scene is out of the list during teardown yet still valid
  // for the listeners.
  std::unique_ptr<Scene> scene = std::move(*it);
  sm.scenes_.erase(it);
  if (sm.active_ == scene.get()) sm.active_ = sm.scenes_.empty() ? nullptr : sm.scenes_.front().get();
  scene->loaded_ = false;
  sm.DestroySceneObjects(*scene);
  auto listeners = sm.unloadedListeners_;
  for (auto& [id, l] : listeners) l(*scene);
  // Anything created while unloading joins the active scene.
  if (!scene->roots_.empty()) {
    Scene* target = sm.EnsureActive();
    for (auto& root : scene->roots_) {
      root->SetSceneRecursive(target);
      target->roots_.push_back(std::move(root));
    }
  }
  return true;
}

Scene* SceneManager::GetActiveScene() { return Get().EnsureActive(); }

// Accepts only a scene from the normal list; null or the kept-objects scene gives false and
// changes nothing.
bool SceneManager::SetActiveScene(Scene* scene) {
  SceneManager& sm = Get();
  for (auto& s : sm.scenes_) {
    if (s.get() == scene) {
      sm.active_ = scene;
      return true;
    }
  }
  return false;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : Get().scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(Get().scenes_.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  SceneManager& sm = Get();
  if (index < 0 || static_cast<std::size_t>(index) >= sm.scenes_.size()) return nullptr;
  return sm.scenes_[static_cast<std::size_t>(index)].get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || !object->alive()) return;
  SceneManager& sm = Get();
  if (!sm.keep_) sm.keep_ = std::make_unique<Scene>("DontDestroyOnLoad");
  Transform* t = object->transform();
  if (t->parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root objects; moving the object to the root");
    // Detaching first puts the object among its scene's roots, where the search below looks for
    // it.
    t->SetParent(nullptr, true);
  }
  Scene* from = object->scene();
  if (from == sm.keep_.get()) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [object](const auto& p) { return p.get() == object; });
  if (it == roots.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  owned->SetSceneRecursive(sm.keep_.get());
  sm.keep_->roots_.push_back(std::move(owned));
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
  SceneManager& sm = Get();
  // One counter serves both listener lists, so RemoveListener can take an id without knowing which
  // kind it belongs to.
  int id = sm.nextListenerId_++;
  sm.loadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

int SceneManager::AddSceneUnloadedListener(UnloadedListener listener) {
  SceneManager& sm = Get();
  int id = sm.nextListenerId_++;
  sm.unloadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveListener(int id) {
  SceneManager& sm = Get();
  std::erase_if(sm.loadedListeners_, [id](const auto& e) { return e.first == id; });
  std::erase_if(sm.unloadedListeners_, [id](const auto& e) { return e.first == id; });
}

// Destroys the objects but leaves the Scene instances in place and, unlike UnloadScene, calls no
// unloaded listeners.
void SceneManager::DestroyAll() {
  for (auto& s : scenes_) DestroySceneObjects(*s);
  if (keep_) DestroySceneObjects(*keep_);
  // Handlers may have created objects while tearing down; one more sweep.
  for (auto& s : scenes_) DestroySceneObjects(*s);
  if (keep_) DestroySceneObjects(*keep_);
}

}  // namespace engine
