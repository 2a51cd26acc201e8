#pragma once
#include <cstdint>

#include "content/sound/dsp/Rng.h"

namespace Vellmora::content::dsp {

enum class NoiseColor { White, Pink, Brown };

// Seeded noise, roughly unit peak. Pink uses a three-pole approximation of a
// -3 dB/octave slope; brown is leaky-integrated white (rumbles and explosions).
class NoiseSource {
 public:
  NoiseSource(NoiseColor color, std::uint64_t seed);

  float Next() {
    const float white = rng_.NextBipolar();
    switch (color_) {
      case NoiseColor::White:
        return white;
      case NoiseColor::Pink:
        b0_ = 0.99765f * b0_ + white * 0.0990460f;
        b1_ = 0.96300f * b1_ + white * 0.2965164f;
        b2_ = 0.57000f * b2_ + white * 1.0526913f;
        return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.25f;
      case NoiseColor::Brown:
        b0_ = (b0_ + 0.02f * white) / 1.02f;
        return b0_ * 3.5f;
    }
    return white;
  }

 private:
  NoiseColor color_;
  Rng rng_;
  float b0_ = 0.0f;
  float b1_ = 0.0f;
  float b2_ = 0.0f;
};

}  // namespace Vellmora::content::dsp
