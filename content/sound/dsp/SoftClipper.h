#pragma once

namespace Vellmora::content::dsp {

// Smooth saturation: near-linear for small signals, rounding off towards
// full scale. An input of 1 always maps to 1, so drive changes colour, not level.
class SoftClipper {
 public:
  explicit SoftClipper(float drive = 1.0f);

  float Process(float x) const { return Shape(x * drive_) * normaliser_; }
  // Rational tanh approximation, exact at 0 and saturating at +-1 beyond +-3.
  static float Shape(float x) {
    if (x <= -3.0f) return -1.0f;
    if (x >= 3.0f) return 1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
  }

 private:
  float drive_;
  float normaliser_;
};

}  // namespace Vellmora::content::dsp
