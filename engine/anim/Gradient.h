#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Colour over a 0..1 span (a particle's life): keys are blended linearly,
// the ends hold the first and last key. An empty gradient is white.
class Gradient {
 public:
  struct Key {
    float time = 0.0f;
    Color color;
  };

  Gradient() = default;
  Gradient(std::initializer_list<Key> keys);  // NOLINT: gradients read as key lists
  // From one colour to another (alpha included).
  static Gradient Between(Color from, Color to);

  // Inline: particles evaluate their gradient per particle per frame.
  Color Evaluate(float t) const {
    const std::size_t n = keys_.size();
    if (n == 0) return Color::white();
    const Key* k = keys_.data();
    if (t <= k[0].time) return k[0].color;
    if (t >= k[n - 1].time) return k[n - 1].color;
    std::size_t i = 1;
    while (t > k[i].time) ++i;
    const Key& a = k[i - 1];
    const Key& b = k[i];
    const float span = b.time - a.time;
    return span > 0.0f ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
  }
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
