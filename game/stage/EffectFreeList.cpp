/*
 * Every heap call passes std::greater, which keeps the smallest index in front; mixing comparisons
 * would break the order. Pushing 5, 2, 9 pops 2, 5, 9.
 */
#include "game/stage/EffectFreeList.h"

#include <algorithm>
#include <functional>

namespace Vellmora {

void EffectFreeList::Push(int32_t nIndex_) {
  _listIndex.push_back(nIndex_);
  std::push_heap(_listIndex.begin(), _listIndex.end(), std::greater<>());
}

bool EffectFreeList::Pop(int32_t& nIndex_) {
  if (_listIndex.empty()) return false;
  std::pop_heap(_listIndex.begin(), _listIndex.end(), std::greater<>());
  nIndex_ = _listIndex.back();
  _listIndex.pop_back();
  return true;
}

}  // namespace Vellmora
