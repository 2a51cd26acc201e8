/*
 * Groups root objects under a name and owns them; friends such as SceneManager and Transform edit
 * the root list directly when objects move.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::size_t rootCount() const { return roots_.size(); }
  // The index is not checked, so i must be below rootCount(); the scene keeps ownership of the
  // object.
  GameObject* rootAt(std::size_t i) const { return roots_[i].get(); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  friend class SceneManager;
  std::string name_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
