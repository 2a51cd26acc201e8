#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

// The value a tween interpolates: up to four floats, read as a float, a
// Vector3 or a Color depending on what the tween drives.
struct TweenValue {
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};

  constexpr TweenValue() = default;
  constexpr TweenValue(float x) : v{x, 0.0f, 0.0f, 0.0f} {}    // NOLINT
  constexpr TweenValue(Vector3 p) : v{p.x, p.y, p.z, 0.0f} {}  // NOLINT
  constexpr TweenValue(Color c) : v{c.r, c.g, c.b, c.a} {}     // NOLINT

  constexpr float AsFloat() const { return v[0]; }
  constexpr Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
  constexpr Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }

  // Unclamped, so eases that overshoot carry the value past the ends.
  static constexpr TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
    TweenValue r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return r;
  }
};

}  // namespace engine
