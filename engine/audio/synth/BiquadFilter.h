#pragma once
#include <cstdint>
#include <span>

namespace engine {

// A second-order filter (the usual cookbook biquad): low-pass to muffle,
// high-pass to thin, band-pass to leave one region.
class BiquadFilter {
 public:
  enum class Kind : std::uint8_t { LowPass, HighPass, BandPass };

  BiquadFilter(Kind kind, float cutoffHz, float q, int sampleRate);
  // Moves the cutoff (for sweeps); keeps the filter's state.
  void set_cutoff(float cutoffHz);
  float cutoff() const { return cutoff_; }
  void Reset();

  float Process(float x);
  void Process(std::span<float> samples);

 private:
  void Update();

  Kind kind_;
  float cutoff_;
  float q_;
  float sampleRate_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine
