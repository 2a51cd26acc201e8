#pragma once
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "game/framework/Singleton.h"

namespace Vellmora {

// Recycles plain objects. The free and handed-out lists belong to the type,
// so every pool of the same T shares them.
//
// Ownership: the pool owns every object it constructs, for the life of the
// process; Clear and Remove only forget entries, so pointers already handed
// out stay valid. An object the pool did not make stays its maker's even when
// released here. A null entry (a released null) is skipped by Get.
//
// Only Release takes a lock (on the free list); the rest is main-thread only.
template <typename T>
class ObjectPool : public Singleton<ObjectPool<T>> {
 public:
  // The first free element, or a new T when none is free.
  T* Get() {
    T* item = nullptr;
    while (item == nullptr) {
      if (_available.empty()) {
        item = Construct();
        break;
      }
      item = _available.front();
      _available.erase(_available.begin());
    }
    _inUse.push_back(item);
    return item;
  }

  // Releasing an element that is already free changes nothing.
  void Release(T* item_) {
    std::lock_guard<std::mutex> guard(_lock);
    if (Contains(_available, item_)) return;
    _available.push_back(item_);
    if (!_inUse.empty()) Erase(_inUse, item_);
  }

  void ReleaseAll() {
    const std::size_t count = _inUse.size();
    for (std::size_t i = 0; i < count && !_inUse.empty(); ++i) Release(_inUse.front());
    _inUse.clear();
  }

  void Clear() {
    _available.clear();
    _inUse.clear();
  }

  void Remove(T* item_) {
    if (!Erase(_available, item_)) Erase(_inUse, item_);
  }

  static const std::vector<T*>& available() { return _available; }
  static const std::vector<T*>& use() { return _inUse; }

 private:
  static T* Construct() {
    _made.push_back(std::make_unique<T>());
    return _made.back().get();
  }
  static bool Contains(const std::vector<T*>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  // Removes the first occurrence; whether there was one.
  static bool Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }

  static inline std::vector<T*> _available;
  static inline std::vector<T*> _inUse;
  static inline std::vector<std::unique_ptr<T>> _made;
  static inline std::mutex _lock;
};

}  // namespace Vellmora
