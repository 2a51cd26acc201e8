#pragma once

namespace Vellmora::content::dsp {

// 6 dB/octave low- or high-pass; cheap enough to sit on every voice.
class OnePoleFilter {
 public:
  enum class Mode { LowPass, HighPass };

  OnePoleFilter(Mode mode, float cutoffHz, float sampleRate);

  void SetCutoff(float cutoffHz);
  float Process(float x) {
    low_ += coef_ * (x - low_);
    return mode_ == Mode::LowPass ? low_ : x - low_;
  }

 private:
  Mode mode_;
  float sampleRate_;
  float coef_ = 1.0f;
  float low_ = 0.0f;
};

}  // namespace Vellmora::content::dsp
