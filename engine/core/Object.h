#pragma once
#include <cstdint>

#include "engine/core/HandleTable.h"

namespace engine {

// Base of everything a Ref<T> can point at (game objects and components).
// Each object holds one slot of the handle table; the slot's generation is
// bumped when the object starts dying, so handles read null from then on.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t handleIndex() const { return index_; }
  std::uint32_t handleGeneration() const { return generation_; }
  // Unique for the life of the process, like an instance id.
  std::int64_t GetInstanceID() const { return instanceId_; }
  // False once destruction has begun (callbacks during destruction already see it).
  bool alive() const { return HandleTable::Get().IsLive(index_, generation_); }

 protected:
  friend class Runtime;
  // Makes every handle to this object null. Idempotent.
  void Invalidate();

 private:
  std::uint32_t index_;
  std::uint32_t generation_;
  std::int64_t instanceId_;
};

}  // namespace engine
