#pragma once

namespace Vellmora::content::dsp {

// Fixed-frequency sine by rotating a unit vector: one complex multiply per
// sample and no range reduction, cheaper than a computed sine for the many
// steady partials of bells, mallets and cymbals. Double precision keeps the
// amplitude from drifting over long notes.
class SineResonator {
 public:
  SineResonator(double hz, double sampleRate, double phaseCycles = 0.0);

  float Next() {
    const double out = sin_;
    const double nextCos = cos_ * stepCos_ - sin_ * stepSin_;
    sin_ = cos_ * stepSin_ + sin_ * stepCos_;
    cos_ = nextCos;
    return static_cast<float>(out);
  }

 private:
  double cos_, sin_, stepCos_, stepSin_;
};

}  // namespace Vellmora::content::dsp
