/*
 * Derives the coefficients for Process from cutoff and q; each setter recomputes them but leaves
 * the filter's memory alone, so a sweep continues without a restart.
 */
#include "content/sound/dsp/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vellmora::content::dsp {

StateVariableFilter::StateVariableFilter(Mode mode, float cutoffHz, float q, float sampleRate)
    : mode_(mode), sampleRate_(sampleRate), cutoff_(cutoffHz), q_(q) {
  Update();
}

void StateVariableFilter::SetCutoff(float cutoffHz) {
  cutoff_ = cutoffHz;
  Update();
}

void StateVariableFilter::SetQ(float q) {
  q_ = q;
  Update();
}

void StateVariableFilter::Update() {
  // The tangent grows without bound towards half the sample rate, so the cutoff stops at 0.45 of
  // it.
  const float hz = std::clamp(cutoff_, 10.0f, sampleRate_ * 0.45f);
  g_ = std::tan(std::numbers::pi_v<float> * hz / sampleRate_);
  k_ = 1.0f / std::max(q_, 0.1f);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

}  // namespace Vellmora::content::dsp
