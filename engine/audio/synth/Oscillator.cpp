/*
 * Makes a wave by moving a phase through 0..1 in steps of frequency over sample rate and mapping
 * it to a level. The step set by set_frequency drives both the phase and the width of the edge
 * smoothing in Blep. Render uses the same state as Next, so consecutive calls carry the wave on
 * without a phase jump.
 */
#include "engine/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717959f;
}

// Setting the lowest bit keeps the noise state from being zero, where xorshift would stay. Seeds 2
// and 3 therefore give the same noise.
Oscillator::Oscillator(Waveform waveform, int sampleRate, std::uint32_t seed)
    : waveform_(waveform),
      sampleRate_(static_cast<float>(sampleRate > 0 ? sampleRate : 44100)),
      rng_(seed | 1u) {
  set_frequency(frequency_);
}

void Oscillator::set_frequency(float hz) {
  frequency_ = std::max(0.0f, hz);
  // With at most half a period per sample, a phase below 1 needs just one subtraction to wrap in
  // Next.
  step_ = std::min(frequency_ / sampleRate_, 0.5f);
}

void Oscillator::set_pulseWidth(float width) { pulseWidth_ = std::clamp(width, 0.05f, 0.95f); }

// Smooths the jump of a discontinuity that falls within one sample of phase t.
float Oscillator::Blep(float t) const {
  const float dt = step_;
  if (dt <= 0.0f) return 0.0f;
  if (t < dt) {
    t /= dt;
    // Runs from -1 at the jump to 0 one step later. A saw at t = 0 becomes -1 + 1 = 0, midway
    // through its jump.
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float Oscillator::NextNoise() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 8388607.5f - 1.0f;
}

float Oscillator::Next() {
  float v = 0.0f;
  const float t = phase_;
  switch (waveform_) {
    case Waveform::Sine:
      v = std::sin(kTwoPi * t);
      break;
    case Waveform::Saw:
      v = 2.0f * t - 1.0f - Blep(t);
      break;
    case Waveform::Square: {
      v = t < pulseWidth_ ? 1.0f : -1.0f;
      v += Blep(t);
      // Shifts the falling edge to phase 0 so that Blep can smooth it too: with a width of 0.25, t
      // = 0.25 gives 1, which wraps to 0.
      float t2 = t + 1.0f - pulseWidth_;
      if (t2 >= 1.0f) t2 -= 1.0f;
      v -= Blep(t2);
      break;
    }
    case Waveform::Triangle:
      v = 1.0f - 4.0f * std::fabs(t - 0.5f);
      break;
    case Waveform::Noise:
      if (t + step_ >= 1.0f || step_ >= 0.5f) held_ = NextNoise();
      v = held_;
      break;
  }
  phase_ += step_;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return v;
}

void Oscillator::Render(std::span<float> out, float startHz, float endHz, float gain) {
  if (out.empty()) return;
  const bool glide = startHz > 0.0f && endHz > 0.0f && startHz != endHz;
  // The per-sample factor is a root of the whole ratio: an octave up over 100 samples uses 2^(1 /
  // 100). endHz falls on the sample after the last, where a following glide can start.
  const float ratio = glide ? std::pow(endHz / startHz, 1.0f / static_cast<float>(out.size())) : 1.0f;
  float hz = startHz;
  for (float& s : out) {
    if (glide) {
      set_frequency(hz);
      hz *= ratio;
    } else if (frequency_ != startHz) {
      set_frequency(startHz);
    }
    s += Next() * gain;
  }
}

}  // namespace engine
