/*
 * Builds two orderings: active cameras by depth, and the screen layers of one camera by sorting
 * order and place in the hierarchy. Each layer gets a path of numbers, scene first and then
 * sibling indices from the root down, and comparing paths number by number gives the hierarchy
 * order.
 */
#include "engine/render/LayerOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

namespace {

int SceneIndex(const GameObject* root) {
  const int count = SceneManager::sceneCount();
  for (int i = 0; i < count; ++i) {
    if (SceneManager::GetSceneAt(i) == root->scene()) return i;
  }
  // A scene that is not in the list sorts after the listed ones.
  return count;
}

}  // namespace

void LayerOrder::Cameras(std::vector<Camera*>& out) const {
  out.clear();
  for (Camera* c : Camera::allCameras()) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  }
  // Insertion sort: stable, and free of the allocations std::stable_sort makes.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Camera* c = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->depth() > c->depth(); --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void LayerOrder::Layers(Camera* camera, std::vector<ScreenLayer*>& out) {
  entries_.clear();
  for (ScreenLayer* layer : ScreenLayer::listed()) {
    Camera* bound = layer->layerCamera();
    // A layer whose camera is inactive joins the group without a camera, so it is still drawn.
    if (bound != nullptr && !bound->isActiveAndEnabled()) bound = nullptr;
    if (bound != camera) continue;
    Transform* t = layer->layerTransform();
    if (camera != nullptr && (camera->cullingMask() & (1u << t->gameObject()->layer())) == 0) continue;
    Entry& e = entries_.emplace_back();
    e.order = layer->layerSortingOrder();
    e.layer = layer;
    HierarchyPath(t, e);
  }
  std::sort(entries_.begin(), entries_.end(), Before);
  out.clear();
  for (const Entry& e : entries_) out.push_back(e.layer);
}

// Walks up from t, which must not be null, then writes the chain backwards. The second child of
// the first root in scene 0 gets the path 0, 0, 1 and depth 3. The path has room for the scene and
// 23 levels.
void LayerOrder::HierarchyPath(Transform* t, Entry& e) {
  // path[0] is the scene, then sibling indices from the root down (deep tails are cut).
  std::array<Transform*, 64> chain{};
  int n = 0;
  for (Transform* p = t; p != nullptr && n < static_cast<int>(chain.size()); p = p->parent()) {
    chain[static_cast<std::size_t>(n++)] = p;
  }
  e.path[0] = static_cast<std::uint32_t>(SceneIndex(chain[static_cast<std::size_t>(n - 1)]->gameObject()));
  e.depth = 1;
  for (int i = n - 1; i >= 0 && e.depth < static_cast<int>(e.path.size()); --i) {
    e.path[static_cast<std::size_t>(e.depth++)] =
        static_cast<std::uint32_t>(chain[static_cast<std::size_t>(i)]->GetSiblingIndex());
  }
}

bool LayerOrder::Before(const Entry& a, const Entry& b) {
  if (a.order != b.order) return a.order < b.order;
  const int n = std::min(a.depth, b.depth);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (a.path[k] != b.path[k]) return a.path[k] < b.path[k];
  }
  // When one path begins with the other, the shorter one is an ancestor and comes first, so nested
  // layers are drawn over it.
  return a.depth < b.depth;
}

}  // namespace engine
