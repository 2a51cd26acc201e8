#include "engine/anim/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::initializer_list<Key> keys) : keys_(keys) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Gradient Gradient::Between(Color from, Color to) { return Gradient{{0.0f, from}, {1.0f, to}}; }

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color::white();
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const Key& b = keys_[i];
    if (t > b.time) continue;
    const Key& a = keys_[i - 1];
    const float span = b.time - a.time;
    return span > 0.0f ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
  }
  return keys_.back().color;
}

}  // namespace engine
