#pragma once

namespace Vellmora::content::dsp {

// Second-order filter with the usual cookbook responses; state in double so
// that very low cutoffs (DC blocking, loudness weighting) stay clean.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, HighShelf };

  Biquad() = default;
  Biquad(Type type, float frequencyHz, float q, float sampleRate, float gainDb = 0.0f);

  void Set(Type type, float frequencyHz, float q, float sampleRate, float gainDb = 0.0f);
  // Normalised coefficients (a0 = 1).
  void SetCoefficients(double b0, double b1, double b2, double a1, double a2);
  void Reset();

  float Process(float x) { return static_cast<float>(ProcessPrecise(x)); }
  // The same in double throughout, for chains of filters that feed a measurement.
  double ProcessPrecise(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace Vellmora::content::dsp
