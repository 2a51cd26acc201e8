#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// The components of one kind that a system drives each frame. Members remember
// their slot; removal leaves a hole that is closed after the pass, so members
// may join and leave from inside the pass (those that join act from the next one).
template <typename T>
class LiveList {
 public:
  explicit LiveList(std::size_t reserve = 256) { entries_.reserve(reserve); }

  void Add(T* item, int* slot) {
    if (*slot >= 0) return;
    *slot = static_cast<int>(entries_.size());
    entries_.push_back({item, slot});
  }
  void Remove(int* slot) {
    if (*slot < 0) return;
    entries_[static_cast<std::size_t>(*slot)].item = nullptr;
    *slot = -1;
    ++holes_;
  }
  template <typename F>
  void ForEach(F&& f) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (T* item = entries_[i].item) f(*item);
    }
    --depth_;
    if (depth_ == 0) Compact();
  }
  // The same pass, handing each member to prepare(item, stage) before f
  // reaches it: stage 0 eight places ahead, stage 1 four places ahead. A pass
  // over thousands of members scattered over the heap asks for their memory
  // there (the object first, then what it points at), so that it has arrived
  // when f gets to them.
  template <typename F, typename P>
  void ForEach(F&& f, P&& prepare) {
    constexpr std::size_t kFar = 8;
    constexpr std::size_t kNear = 4;
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kFar < count) {
        if (T* ahead = entries_[i + kFar].item) prepare(*ahead, 0);
      }
      if (i + kNear < count) {
        if (T* ahead = entries_[i + kNear].item) prepare(*ahead, 1);
      }
      if (T* item = entries_[i].item) f(*item);
    }
    --depth_;
    if (depth_ == 0) Compact();
  }
  std::size_t size() const { return entries_.size() - holes_; }

 private:
  struct Entry {
    T* item;
    int* slot;
  };
  void Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (const Entry& e : entries_) {
      if (e.item == nullptr) continue;
      *e.slot = static_cast<int>(out);
      entries_[out++] = e;
    }
    entries_.resize(out);
    holes_ = 0;
  }

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
  int depth_ = 0;
};

}  // namespace engine
