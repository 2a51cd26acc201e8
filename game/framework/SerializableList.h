#pragma once
#include <vector>

namespace Vellmora {

// A plain list that the local file store writes as a whole.
template <typename T>
class SerializableList : public std::vector<T> {
 public:
  using std::vector<T>::vector;
};

}  // namespace Vellmora
