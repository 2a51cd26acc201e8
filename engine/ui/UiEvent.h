#pragma once
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A list of listeners called in the order added (a button's onClick, a scroll
// view's onValueChanged). Listeners may add or remove listeners while it is
// invoked: added ones are called from the next Invoke, removed ones are skipped.
template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    for (auto& entry : listeners_) {
      if (entry.id == id) entry.id = 0;
    }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& entry : listeners_) entry.id = 0;
    Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (const auto& entry : listeners_) n += entry.id != 0 ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // A deque keeps entries in place while listeners append more.
      if (listeners_[i].id != 0) listeners_[i].fn(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  void Compact() {
    if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
  }

  std::deque<Entry> listeners_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
