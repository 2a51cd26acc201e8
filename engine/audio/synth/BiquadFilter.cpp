/*
 * Runs samples one at a time through a second-order recursive filter. Update turns the kind,
 * cutoff, q and sample rate into coefficients, at construction and on each cutoff change. Process
 * combines them with the last two inputs and outputs, so samples must arrive in order, and Reset
 * clears that memory before an unrelated sound.
 */
#include "engine/audio/synth/BiquadFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

BiquadFilter::BiquadFilter(Kind kind, float cutoffHz, float q, int sampleRate)
    : kind_(kind),
      cutoff_(cutoffHz),
      q_(std::max(q, 0.05f)),
      sampleRate_(static_cast<float>(sampleRate > 0 ? sampleRate : 44100)) {
  Update();
}

void BiquadFilter::set_cutoff(float cutoffHz) {
  cutoff_ = cutoffHz;
  Update();
}

void BiquadFilter::Reset() { x1_ = x2_ = y1_ = y2_ = 0.0f; }

void BiquadFilter::Update() {
  // Keeps the cutoff below half the sample rate: at 44100 Hz the highest used is 21609 Hz, though
  // cutoff() still returns the value asked for.
  const float f = std::clamp(cutoff_, 10.0f, sampleRate_ * 0.49f);
  const float w = 6.28318530717959f * f / sampleRate_;
  const float cw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * q_);
  const float a0 = 1.0f + alpha;
  float b0 = 0, b1 = 0, b2 = 0;
  switch (kind_) {
    case Kind::LowPass:
      b0 = (1.0f - cw) * 0.5f;
      b1 = 1.0f - cw;
      b2 = b0;
      break;
    case Kind::HighPass:
      b0 = (1.0f + cw) * 0.5f;
      b1 = -(1.0f + cw);
      b2 = b0;
      break;
    case Kind::BandPass:
      b0 = alpha;
      b1 = 0.0f;
      b2 = -alpha;
      break;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0f * cw / a0;
  a2_ = (1.0f - alpha) / a0;
}

float BiquadFilter::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void BiquadFilter::Process(std::span<float> samples) {
  for (float& s : samples) s = Process(s);
}

}  // namespace engine
