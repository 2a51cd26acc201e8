#pragma once
#include <map>

namespace Vellmora {

// A plain map that the local file store writes as a whole.
template <typename T, typename T2>
class SerializableDictionary : public std::map<T, T2> {
 public:
  using std::map<T, T2>::map;
};

}  // namespace Vellmora
