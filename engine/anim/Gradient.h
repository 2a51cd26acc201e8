#pragma once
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

  Color Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
