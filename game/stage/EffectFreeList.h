#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vellmora {

// The hidden effects of one pool, by their place in it, smallest first: taking
// "the first hidden effect" then costs a heap pop instead of a walk over a pool
// of hundreds. An entry may be stale (the effect was shown again some other
// way); the taker checks and drops it.
class EffectFreeList {
 public:
  void Reserve(std::size_t nRoom_) { _listIndex.reserve(nRoom_); }
  void Push(int32_t nIndex_);
  // The smallest listed place; false when none is listed.
  bool Pop(int32_t& nIndex_);
  bool empty() const { return _listIndex.empty(); }
  std::size_t size() const { return _listIndex.size(); }

 private:
  std::vector<int32_t> _listIndex;  // a min-heap
};

}  // namespace Vellmora
