#pragma once

namespace Vellmora::content::dsp {

// Cheap sine for oscillators: the synthesizers call it tens of millions of
// times at start-up, where std::sin would dominate the generation time.
// Branch-free range reduction and an odd polynomial; error below 4e-6.
class FastSine {
 public:
  // sin(2*pi*phase) for a phase in cycles (|phase| < 2^50).
  static float Cycles(double phase) {
    // Adding and removing 1.5 * 2^52 rounds to the nearest integer without a conversion.
    constexpr double ROUNDER = 6755399441055744.0;
    const double nearest = (phase + ROUNDER) - ROUNDER;
    float x = static_cast<float>(phase - nearest);  // [-0.5, 0.5]
    // Fold onto [-0.25, 0.25], where the polynomial is accurate: sin(pi - a) = sin(a).
    const float half = x < 0.0f ? -0.5f : 0.5f;
    if (x > 0.25f || x < -0.25f) x = half - x;
    const float a = x * 6.28318530718f;
    const float a2 = a * a;
    return a * (1.0f + a2 * (-1.0f / 6 + a2 * (1.0f / 120 + a2 * (-1.0f / 5040 + a2 * (1.0f / 362880)))));
  }
};

}  // namespace Vellmora::content::dsp
