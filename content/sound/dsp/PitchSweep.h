#pragma once

namespace Vellmora::content::dsp {

// A frequency that moves over time, advanced once per sample.
// Glide: geometric from start to end over the given time, then holds the end.
// Drop: exponential approach to the end with the given time constant (the
// classic kick and impact shape: fast at first, then settling).
class PitchSweep {
 public:
  enum class Shape { Glide, Drop };

  PitchSweep(Shape shape, float startHz, float endHz, float seconds, float sampleRate);

  static PitchSweep Glide(float startHz, float endHz, float seconds, float sampleRate);
  static PitchSweep Drop(float startHz, float endHz, float timeConstant, float sampleRate);

  float Next() {
    const double current = frequency_;
    if (shape_ == Shape::Drop) {
      frequency_ = end_ + (frequency_ - end_) * factor_;
    } else if (remaining_ > 0) {
      frequency_ *= factor_;
      --remaining_;
    } else {
      frequency_ = end_;
    }
    return static_cast<float>(current);
  }

 private:
  Shape shape_;
  double frequency_;
  double end_;
  double factor_;
  long remaining_;
};

}  // namespace Vellmora::content::dsp
