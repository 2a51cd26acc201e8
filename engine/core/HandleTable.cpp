/*
 * Hands out object slots, reusing the most recently freed first, and changes a slot's generation
 * so that old handles stop matching.
 */
#include "engine/core/HandleTable.h"

namespace engine {

HandleTable::HandleTable() {
  slots_.reserve(4096);
  slots_.push_back(Slot{nullptr, 0});  // index 0: the null handle
}

std::uint32_t HandleTable::Acquire(Object* object, std::uint32_t& generationOut) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  slots_[index].object = object;
  generationOut = slots_[index].generation;
  return index;
}

void HandleTable::Invalidate(std::uint32_t index) {
  Slot& s = slots_[index];
  if (s.object != nullptr) {
    s.object = nullptr;
    ++s.generation;
  }
}

void HandleTable::Release(std::uint32_t index) {
  // Has no effect if the object was already invalidated, so the generation rises once per
  // occupant.
  Invalidate(index);
  free_.push_back(index);
}

}  // namespace engine
