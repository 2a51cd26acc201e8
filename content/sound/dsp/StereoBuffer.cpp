/*
 * Mixes voices and other buffers into two channels of equal length, folds tails into loops and
 * scales or measures the result. Mixing adds to what is there and never lengthens the buffer, so
 * it must be sized first.
 */
#include "content/sound/dsp/StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sound/dsp/VectorOps.h"

namespace Vellmora::content::dsp {

StereoBuffer::StereoBuffer(std::size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {}

void StereoBuffer::Resize(std::size_t frames) {
  left_.resize(frames, 0.0f);
  right_.resize(frames, 0.0f);
}

void StereoBuffer::AddMono(std::span<const float> voice, long offset, float gain, float pan) {
  // Maps pan -1..1 to an angle of 0 to a quarter turn, for constant power. In the centre, cosine
  // times the root of 2 is 1, so both sides get the plain gain.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  const float gl = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
  const float gr = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
  const long frames = static_cast<long>(Frames());
  // A negative offset skips the start of the voice: -100 begins at its sample 100, which lands on
  // frame 0.
  const long first = std::max(0L, -offset);
  const long last = std::min(static_cast<long>(voice.size()), frames - offset);
  if (last <= first) return;
  const auto at = static_cast<std::size_t>(offset + first);
  VectorOps::MultiplyAddPair(left_.data() + at, right_.data() + at, voice.data() + first, gl, gr,
                             static_cast<std::size_t>(last - first));
}

void StereoBuffer::Add(const StereoBuffer& other, float gain) {
  const std::size_t n = std::min(Frames(), other.Frames());
  for (std::size_t i = 0; i < n; ++i) {
    left_[i] += other.left_[i] * gain;
    right_[i] += other.right_[i] * gain;
  }
}

void StereoBuffer::FoldTail(std::size_t loopFrames) {
  // Without a tail this only pads or empties the buffer; it also keeps zero away from the modulo
  // below.
  if (loopFrames == 0 || loopFrames >= Frames()) {
    Resize(loopFrames);
    return;
  }
  for (std::size_t i = loopFrames; i < Frames(); ++i) {
    // The modulo wraps tails longer than the loop: with 100 loop frames, frame 250 is added to
    // frame 50.
    left_[i % loopFrames] += left_[i];
    right_[i % loopFrames] += right_[i];
  }
  Resize(loopFrames);
}

void StereoBuffer::Scale(float gain) {
  for (float& v : left_) v *= gain;
  for (float& v : right_) v *= gain;
}

float StereoBuffer::Peak() const {
  float peak = 0.0f;
  for (float v : left_) peak = std::max(peak, std::fabs(v));
  for (float v : right_) peak = std::max(peak, std::fabs(v));
  return peak;
}

}  // namespace Vellmora::content::dsp
