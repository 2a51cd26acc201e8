#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/synth/Waveform.h"

namespace engine {

// A periodic wave, one sample at a time. Square and saw are band-limited
// (polyBLEP), so high notes do not alias into harsh noise.
class Oscillator {
 public:
  Oscillator(Waveform waveform, int sampleRate, std::uint32_t seed = 1);

  void set_frequency(float hz);
  float frequency() const { return frequency_; }
  // Fraction of the period a square wave spends high (0.5: a plain square).
  void set_pulseWidth(float width);
  void Reset(float phase = 0.0f) { phase_ = phase; }

  // -1..1
  float Next();
  // Adds gain times the wave into out, gliding exponentially from startHz to endHz.
  void Render(std::span<float> out, float startHz, float endHz, float gain = 1.0f);

 private:
  float Blep(float t) const;
  float NextNoise();

  Waveform waveform_;
  float sampleRate_;
  float frequency_ = 440.0f;
  float step_ = 0.0f;  // phase per sample
  float phase_ = 0.0f;
  float pulseWidth_ = 0.5f;
  float held_ = 0.0f;
  std::uint32_t rng_;
};

}  // namespace engine
