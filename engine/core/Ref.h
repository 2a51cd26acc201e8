#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/HandleTable.h"
#include "engine/core/Object.h"

namespace engine {

// A non-owning handle to an engine object. It tests false and compares equal
// to nullptr once the object is destroyed (from the moment destruction begins).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null handles read naturally
  Ref(T* object) {        // NOLINT: taking a handle is implicit, as holders expect
    if (object != nullptr) {
      index_ = object->handleIndex();
      generation_ = object->handleGeneration();
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const {
    Object* o = HandleTable::Get().Resolve(index_, generation_);
    return o != nullptr ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void reset() {
    index_ = 0;
    generation_ = 0;
  }

  friend bool operator==(const Ref& r, std::nullptr_t) { return r.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& r, const T* p) { return r.get() == p; }

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
