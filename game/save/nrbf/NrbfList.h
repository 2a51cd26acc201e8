#pragma once
#include <cstdint>
#include <vector>

namespace Vellmora {

// A stored generic list: its items plus the two numbers the platform's list
// serialises besides them. The backing array is `capacity` slots long; slots
// from items.size() on are null. A null slot among the items is refused when
// reading, since the game never stores one.
template <class T>
struct NrbfList {
  std::vector<T> items;       // _items[0 .. _size)
  std::int32_t capacity = 0;  // length of _items, at least items.size()
  std::int32_t version = 0;   // _version: the list's change counter
};

}  // namespace Vellmora
