#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace Vellmora::content {

namespace detail {
template <typename F>
bool VisitTree(engine::GameObject* object, int depth, F& visit, bool activeOnly) {
  if (object == nullptr || (activeOnly && !object->activeInHierarchy())) return true;
  if (!visit(*object, depth)) return false;
  engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    if (!VisitTree(t->GetChild(i)->gameObject(), depth + 1, visit, activeOnly)) return false;
  }
  return true;
}
}  // namespace detail

// visit returns false to stop the walk.
template <typename F>
void ObjectPath::ForEach(F&& visit, bool activeOnly) {
  for (int s = 0; s < engine::SceneManager::sceneCount(); ++s) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(s);
    if (scene == nullptr) continue;
    for (std::size_t i = 0; i < scene->rootCount(); ++i) {
      if (!detail::VisitTree(scene->rootAt(i), 0, visit, activeOnly)) return;
    }
  }
}

}  // namespace Vellmora::content
