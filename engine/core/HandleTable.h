#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Process-wide table of object slots. A handle is (index, generation); it
// resolves with one compare. Slot 0 is never used so a zero handle is null.
class HandleTable {
 public:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };

  // Inline: every Ref resolves through it, many times a step.
  static HandleTable& Get() {
    static HandleTable table;
    return table;
  }

  std::uint32_t Acquire(Object* object, std::uint32_t& generationOut);
  // The object is dying: handles stop resolving, but the slot stays taken.
  void Invalidate(std::uint32_t index);
  // The object's memory is gone: the slot may be reused.
  void Release(std::uint32_t index);

  Object* Resolve(std::uint32_t index, std::uint32_t generation) const {
    const Slot& s = slots_[index];
    return s.generation == generation ? s.object : nullptr;
  }
  bool IsLive(std::uint32_t index, std::uint32_t generation) const {
    return slots_[index].generation == generation && slots_[index].object != nullptr;
  }

 private:
  HandleTable();
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
