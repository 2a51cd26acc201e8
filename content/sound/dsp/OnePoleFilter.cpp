/*
 * Converts a cutoff in hertz into the smoothing coefficient used by Process.
 */
#include "content/sound/dsp/OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vellmora::content::dsp {

OnePoleFilter::OnePoleFilter(Mode mode, float cutoffHz, float sampleRate)
    : mode_(mode), sampleRate_(sampleRate) {
  SetCutoff(cutoffHz);
}

void OnePoleFilter::SetCutoff(float cutoffHz) {
  // The limits keep coef_ between 0 and 1, so low_ approaches the input without overshooting.
  const float hz = std::clamp(cutoffHz, 1.0f, sampleRate_ * 0.49f);
  coef_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / sampleRate_);
}

}  // namespace Vellmora::content::dsp
