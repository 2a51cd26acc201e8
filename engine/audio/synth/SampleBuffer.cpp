/*
 * Holds mono samples and edits them in place, turning times into frame positions through FrameAt.
 * Operations that combine two buffers first compare their rates, because samples are added or
 * joined by index and are not resampled. Mixing does not limit levels, so sums can pass 1 until
 * Normalize or SoftClip is applied. The clip functions hand the samples and the rate to AudioClip
 * and leave the buffers unchanged.
 */
#include "engine/audio/synth/SampleBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

SampleBuffer::SampleBuffer(int sampleRate, std::size_t frames)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100), samples_(frames, 0.0f) {}

SampleBuffer SampleBuffer::Seconds(int sampleRate, double seconds) {
  SampleBuffer b(sampleRate);
  b.Resize(b.FrameAt(seconds));
  return b;
}

std::size_t SampleBuffer::FrameAt(double seconds) const {
  // Rounds to the nearest frame, and times at or before zero give frame 0: 0.1 seconds at 44100 is
  // frame 4410.
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * sampleRate_));
}

bool SampleBuffer::SameRate(const SampleBuffer& other) const {
  if (other.sampleRate_ == sampleRate_) return true;
  Log::Error("sample buffers of different rates cannot be mixed");
  return false;
}

void SampleBuffer::Mix(const SampleBuffer& other, double atSeconds, float gain) {
  if (!SameRate(other)) return;
  const std::size_t start = FrameAt(atSeconds);
  if (samples_.size() < start + other.size()) samples_.resize(start + other.size(), 0.0f);
  for (std::size_t i = 0; i < other.size(); ++i) samples_[start + i] += other.samples_[i] * gain;
}

void SampleBuffer::MixWrapped(const SampleBuffer& other, double atSeconds, float gain) {
  if (!SameRate(other) || samples_.empty()) return;
  const std::size_t n = samples_.size();
  // The start may lie several lengths in: with 100 frames, frame 250 becomes 50. A sound longer
  // than the buffer wraps as often as needed and overlaps itself.
  std::size_t at = FrameAt(atSeconds) % n;
  for (std::size_t i = 0; i < other.size(); ++i) {
    samples_[at] += other.samples_[i] * gain;
    if (++at == n) at = 0;
  }
}

void SampleBuffer::Append(const SampleBuffer& other) {
  if (!SameRate(other)) return;
  samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
}

void SampleBuffer::Gain(float gain) {
  for (float& s : samples_) s *= gain;
}

float SampleBuffer::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

void SampleBuffer::Normalize(float peak) {
  const float p = Peak();
  // The threshold avoids dividing by zero and keeps near-silence from being blown up to full
  // level.
  if (p > 1e-6f) Gain(peak / p);
}

void SampleBuffer::FadeIn(double seconds) {
  const std::size_t n = std::min(FrameAt(seconds), samples_.size());
  // Starts at exactly 0 and stops one step short of full level, which the next sample has: four
  // frames get 0, 0.25, 0.5 and 0.75.
  for (std::size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void SampleBuffer::FadeOut(double seconds) {
  const std::size_t n = std::min(FrameAt(seconds), samples_.size());
  const std::size_t start = samples_.size() - n;
  // The first faded sample keeps its level and the last is 1 / n, not 0: four frames get 1, 0.75,
  // 0.5 and 0.25.
  for (std::size_t i = 0; i < n; ++i)
    samples_[start + i] *= static_cast<float>(n - i) / static_cast<float>(n);
}

void SampleBuffer::SoftClip() {
  // Dividing by tanh(1.2), about 0.834, keeps an input of 1 at 1. Quiet samples grow by about
  // 1.44, and no input gets beyond about 1.2.
  for (float& s : samples_) s = std::tanh(s * 1.2f) / std::tanh(1.2f);
}

void SampleBuffer::Echo(double delaySeconds, float feedback, int repeats) {
  const std::size_t delay = FrameAt(delaySeconds);
  if (delay == 0 || repeats <= 0) return;
  // Repeats are taken from this copy; reading samples_ instead would echo the echoes already
  // added.
  const std::vector<float> dry = samples_;
  samples_.resize(dry.size() + delay * static_cast<std::size_t>(repeats), 0.0f);
  float g = feedback;
  // The gain is feedback to the power r: 0.5 gives repeats at 0.5, 0.25 and 0.125. The buffer has
  // grown by one delay per repeat, so the last one fits whole.
  for (int r = 1; r <= repeats; ++r, g *= feedback) {
    const std::size_t offset = delay * static_cast<std::size_t>(r);
    for (std::size_t i = 0; i < dry.size(); ++i) samples_[offset + i] += dry[i] * g;
  }
}

std::unique_ptr<AudioClip> SampleBuffer::ToClip(std::string name) const {
  return AudioClip::FromFloat(std::move(name), samples_, 1, sampleRate_);
}

std::unique_ptr<AudioClip> SampleBuffer::ToStereoClip(std::string name, const SampleBuffer& left,
                                                      const SampleBuffer& right) {
  // Differing rates give a null clip, which the caller must check for.
  if (!left.SameRate(right)) return nullptr;
  const std::size_t n = std::max(left.size(), right.size());
  std::vector<float> interleaved(n * 2, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    interleaved[2 * i] = i < left.size() ? left.samples_[i] : 0.0f;
    interleaved[2 * i + 1] = i < right.size() ? right.samples_[i] : 0.0f;
  }
  return AudioClip::FromFloat(std::move(name), interleaved, 2, left.sampleRate_);
}

}  // namespace engine
