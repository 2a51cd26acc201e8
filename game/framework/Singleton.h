#pragma once
#include <memory>
#include <vector>

namespace Vellmora {

// One shared plain object, made on first use. NewInstance swaps in a fresh one;
// the old object gets no call and simply stops being the shared one. We keep it
// alive until exit so that a caller still holding a reference to it stays safe.
template <typename T>
class Singleton {
 public:
  static T& Instance() { return *Slot(); }

  void NewInstance() {
    Retired().push_back(std::move(Slot()));
    Slot() = std::make_unique<T>();
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> _instance = std::make_unique<T>();
    return _instance;
  }
  static std::vector<std::unique_ptr<T>>& Retired() {
    static std::vector<std::unique_ptr<T>> retired;
    return retired;
  }
};

}  // namespace Vellmora
