#pragma once
#include <cstdint>

namespace engine {

// How a curve runs from one key to the next.
enum class KeyInterpolation : std::uint8_t {
  Linear,
  Smooth,    // cubic Hermite, tangents from the neighbouring keys (flat at the ends)
  Constant,  // holds the key's value until the next key
};

// One key of an animation curve; the interpolation applies to the segment
// that starts at this key.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
};

}  // namespace engine
