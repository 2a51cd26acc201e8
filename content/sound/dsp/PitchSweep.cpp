/*
 * Turns a sweep's duration into the per-sample factor that Next applies, with the shape deciding
 * what the factor multiplies.
 */
#include "content/sound/dsp/PitchSweep.h"

#include <algorithm>
#include <cmath>

namespace Vellmora::content::dsp {

PitchSweep::PitchSweep(Shape shape, float startHz, float endHz, float seconds, float sampleRate)
    : shape_(shape), frequency_(startHz), end_(endHz), factor_(1.0), remaining_(0) {
  // At least one sample, so the divisions below are never by zero.
  const double samples = std::max(static_cast<double>(seconds) * sampleRate, 1.0);
  if (shape_ == Shape::Glide) {
    // The factor is the samples-th root of the ratio: 400 to 100 Hz in 2 samples gives 0.5, hence
    // 400, 200, 100.
    factor_ = std::pow(static_cast<double>(endHz) / std::max(startHz, 1e-3f), 1.0 / samples);
    remaining_ = static_cast<long>(samples);
  } else {
    // After the given time, about 37 % of the distance to the end remains.
    factor_ = std::exp(-1.0 / samples);
  }
}

PitchSweep PitchSweep::Glide(float startHz, float endHz, float seconds, float sampleRate) {
  return PitchSweep(Shape::Glide, startHz, endHz, seconds, sampleRate);
}

PitchSweep PitchSweep::Drop(float startHz, float endHz, float timeConstant, float sampleRate) {
  return PitchSweep(Shape::Drop, startHz, endHz, timeConstant, sampleRate);
}

}  // namespace Vellmora::content::dsp
