#pragma once

#include "content/sound/dsp/FastSine.h"

namespace Vellmora::content::dsp {

enum class Waveform { Sine, Square, Pulse, Saw, Triangle };

// Phase-accumulator oscillator. Square, pulse and saw are band-limited with
// PolyBLEP corrections so high notes do not alias into harsh whistles.
class Oscillator {
 public:
  Oscillator(Waveform shape, float sampleRate, float frequency = 440.0f);

  void SetFrequency(float hz);
  // Duty cycle of the pulse wave, clamped to [0.05, 0.95]; square is 0.5.
  void SetPulseWidth(float width);
  void SetPhase(double cycles);

  // Per-sample call, forced inline: voices call it millions of times.
  [[gnu::always_inline]] float Next() {
    const double dt = increment_;
    float out = 0.0f;
    switch (shape_) {
      case Waveform::Sine:
        out = FastSine::Cycles(phase_);
        break;
      case Waveform::Square:
      case Waveform::Pulse:
        out = PulseSample(dt);
        break;
      case Waveform::Saw:
        out = static_cast<float>(2.0 * phase_ - 1.0 - Blep(phase_, dt));
        break;
      case Waveform::Triangle:
        out = static_cast<float>(1.0 - 4.0 * (phase_ < 0.5 ? 0.5 - phase_ : phase_ - 0.5));
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
  }

 private:
  // Polynomial correction around a discontinuity at phase 0 (t in cycles).
  static double Blep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }

  float PulseSample(double dt) const {
    const double width = shape_ == Waveform::Square ? 0.5 : width_;
    double value = phase_ < width ? 1.0 : -1.0;
    value += Blep(phase_, dt);
    double falling = phase_ + 1.0 - width;
    if (falling >= 1.0) falling -= 1.0;
    value -= Blep(falling, dt);
    // A narrow pulse carries DC; remove it so mixes stay centred.
    return static_cast<float>(value - (2.0 * width - 1.0));
  }

  Waveform shape_;
  float sampleRate_;
  double phase_ = 0.0;
  double increment_ = 0.0;
  float width_ = 0.5f;
};

}  // namespace Vellmora::content::dsp
