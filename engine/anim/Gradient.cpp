/*
 * Builds gradients with keys sorted by time, as Evaluate's forward scan needs; equal times keep
 * their list order.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::initializer_list<Key> keys) : keys_(keys) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Gradient Gradient::Between(Color from, Color to) { return Gradient{{0.0f, from}, {1.0f, to}}; }

}  // namespace engine
