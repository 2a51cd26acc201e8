#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Named scenes built by registered functions. Loading is immediate: a Single
// load destroys every object of the loaded scenes except those kept with
// DontDestroyOnLoad, then builds the new scene.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
  using UnloadedListener = std::function<void(Scene&)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static bool UnloadScene(const std::string& name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static void DontDestroyOnLoad(GameObject* object);
  static int AddSceneLoadedListener(LoadedListener listener);
  static int AddSceneUnloadedListener(UnloadedListener listener);
  static void RemoveListener(int id);

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Every scene holding objects, the kept-objects scene included, for searches.
  template <typename F>
  void ForEachScene(F&& f) const {
    for (const auto& s : scenes_) f(*s);
    if (keep_) f(*keep_);
  }
  Scene* active() const { return active_; }
  Scene* EnsureActive();
  void DestroyAll();

 private:
  static SceneManager& Get();
  void DestroySceneObjects(Scene& scene);

  std::map<std::string, Builder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keep_;
  Scene* active_ = nullptr;
  int nextListenerId_ = 1;
  std::vector<std::pair<int, LoadedListener>> loadedListeners_;
  std::vector<std::pair<int, UnloadedListener>> unloadedListeners_;
};

}  // namespace engine
