#pragma once

namespace Vellmora::content::dsp {

// Trapezoidal state-variable filter. Unlike the biquad it stays well behaved
// when its cutoff moves every few samples, which the sweeps and whooshes need.
class StateVariableFilter {
 public:
  enum class Mode { LowPass, BandPass, HighPass };

  StateVariableFilter(Mode mode, float cutoffHz, float q, float sampleRate);

  void SetCutoff(float cutoffHz);
  void SetQ(float q);
  float Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    if (mode_ == Mode::LowPass) return v2;
    if (mode_ == Mode::BandPass) return v1;
    return x - k_ * v1 - v2;
  }

 private:
  void Update();

  Mode mode_;
  float sampleRate_;
  float cutoff_;
  float q_;
  float g_ = 0, k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace Vellmora::content::dsp
