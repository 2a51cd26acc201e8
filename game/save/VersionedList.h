#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Vellmora {

// A growable list that also keeps the two numbers the platform's generic list
// saves with its items: the length of its backing array (capacity) and a change
// counter bumped by every mutation. Both follow the platform's rules (capacity
// 0, then 4, then doubling, never shrinking; the counter wrapping like a 32-bit
// integer), so a loaded file is written back as the graph the game would write.
// The capacity is only a number here: no memory is reserved for it.
template <typename T>
class VersionedList {
 public:
  static constexpr int32_t DEFAULT_CAPACITY = 4;
  // The largest array the platform makes.
  static constexpr int32_t MAX_CAPACITY = 0x7FFFFFC7;

  VersionedList() = default;
  // A list as it was saved; a capacity below the item count is raised to it.
  VersionedList(std::vector<T> items_, int32_t nCapacity_, int32_t nVersion_)
      : _items(std::move(items_)), _nCapacity(std::max(nCapacity_, Count())), _nVersion(nVersion_) {}

  std::size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  int32_t Count() const { return static_cast<int32_t>(_items.size()); }
  int32_t capacity() const { return _nCapacity; }
  int32_t version() const { return _nVersion; }

  T& operator[](std::size_t index) { return _items[index]; }
  const T& operator[](std::size_t index) const { return _items[index]; }
  auto begin() { return _items.begin(); }
  auto end() { return _items.end(); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

  void Add(T item_) {
    if (Count() == _nCapacity) Grow();
    _items.push_back(std::move(item_));
    Touch();
  }

  // Hands the removed item back.
  T RemoveAt(std::size_t index_) {
    T removed = std::move(_items[index_]);
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index_));
    Touch();
    return removed;
  }

  void Clear() {
    _items.clear();
    Touch();
  }

 private:
  void Grow() {
    int64_t next = _nCapacity == 0 ? DEFAULT_CAPACITY : int64_t{_nCapacity} * 2;
    next = std::min<int64_t>(next, MAX_CAPACITY);
    _nCapacity = static_cast<int32_t>(std::max<int64_t>(next, int64_t{Count()} + 1));
  }
  // Wraps past the largest value, as the platform's unchecked increment does.
  void Touch() { _nVersion = static_cast<int32_t>(static_cast<uint32_t>(_nVersion) + 1u); }

  std::vector<T> _items;
  int32_t _nCapacity = 0;
  int32_t _nVersion = 0;
};

}  // namespace Vellmora
