#pragma once
#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/framework/Debug.h"
#include "game/framework/Singleton.h"

namespace Vellmora {

// Recycles components together with their scene objects. The lists belong to
// the type (shared by every pool of the same T) and hold handles: an element
// whose object has been destroyed reads null, equals every other destroyed
// one, and is skipped by Get.
//
// The scene owns the objects; the pool never destroys anything except in
// DestroyAll. Only Release takes a lock (on the free list); the rest is
// main-thread only.
template <typename T>
class ObjectPoolSceneObject : public Singleton<ObjectPoolSceneObject<T>> {
 public:
  using Item = engine::Ref<T>;

  // The first free element; when none is free, a copy of item_ (an empty
  // template makes a new unnamed object with a T). A destroyed free element is
  // dropped and the call starts over as Get(), without the template.
  T* Get(const engine::Template& item_) {
    const engine::Template* tmpl = &item_;
    T* item = nullptr;
    while (item == nullptr) {
      if (_available.empty()) {
        item = Make(tmpl);
        if (item == nullptr) return nullptr;
        break;
      }
      item = _available.front().get();
      _available.erase(_available.begin());
      tmpl = nullptr;
    }
    _inUse.emplace_back(item);
    return item;
  }
  T* Get() { return Get(engine::Template{}); }

  // Releasing an element that is already free changes nothing.
  void Release(T* item_) { Release(Item(item_)); }
  void Release(const Item& item_) {
    std::lock_guard<std::mutex> guard(_lock);
    if (Contains(_available, item_)) return;
    _available.push_back(item_);
    if (!_inUse.empty()) Erase(_inUse, item_);
  }

  void ReleaseAll() {
    const std::size_t count = _inUse.size();
    for (std::size_t i = 0; i < count && !_inUse.empty(); ++i) Release(Item(_inUse.front()));
    _inUse.clear();
  }

  // Forgets both lists; nothing is destroyed.
  void Clear() {
    _available.clear();
    _inUse.clear();
  }

  void Remove(T* item_) {
    const Item item(item_);
    if (!Erase(_available, item)) Erase(_inUse, item);
  }

  // Destroys (at the end of the frame) the object of every handed-out, then
  // every free element still alive. The entries stay; Get skips them.
  void DestroyAll() {
    for (const Item& item : _inUse) DestroyObjectOf(item);
    for (const Item& item : _available) DestroyObjectOf(item);
  }

  static const std::vector<Item>& available() { return _available; }
  static const std::vector<Item>& use() { return _inUse; }

 private:
  static T* Make(const engine::Template* tmpl) {
    if (tmpl == nullptr || !*tmpl) return engine::GameObject::Create("")->AddComponent<T>();
    engine::GameObject* copy = engine::Instantiate(*tmpl);
    if (copy == nullptr) return nullptr;
    if (T* item = copy->GetComponent<T>()) return item;
    if (T* item = copy->GetComponentInChildren<T>(true)) return item;
    Debug::LogError("ObjectPoolSceneObject: the template holds no component of the pooled type");
    engine::Destroy(copy);
    return nullptr;
  }
  static void DestroyObjectOf(const Item& item) {
    if (T* alive = item.get()) engine::Destroy(alive->gameObject());
  }
  static bool Contains(const std::vector<Item>& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  static bool Erase(std::vector<Item>& list, const Item& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }

  static inline std::vector<Item> _available;
  static inline std::vector<Item> _inUse;
  static inline std::mutex _lock;
};

}  // namespace Vellmora
