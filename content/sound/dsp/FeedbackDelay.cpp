/*
 * Adds a stereo echo of a mono input, using two ring buffers with a one-pole low-pass in the
 * feedback path. Buffers, position and filter state carry over between calls, so a long input can
 * be fed in pieces.
 */
#include "content/sound/dsp/FeedbackDelay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vellmora::content::dsp {

// A delay of 0.3 s at 44100 Hz takes 13230 samples. Feedback stops at 0.95, so the repeats die
// away.
FeedbackDelay::FeedbackDelay(const Settings& settings, float sampleRate)
    : left_(static_cast<std::size_t>(std::max(1.0f, std::round(settings.delaySeconds * sampleRate))), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(std::clamp(settings.feedback, 0.0f, 0.95f)),
      dampCoef_(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> *
                                std::clamp(settings.dampingHz, 1.0f, 0.49f * sampleRate) / sampleRate)),
      pingPong_(settings.pingPong) {}

void FeedbackDelay::Process(std::span<const float> input, StereoBuffer& output, float wet) {
  const std::size_t n = std::min(input.size(), output.Frames());
  // Locals throughout, so the loop keeps its state in registers.
  float* const left = left_.data();
  float* const right = right_.data();
  const std::size_t length = left_.size();
  std::size_t p = position_;
  float dl = dampLeft_, dr = dampRight_;
  const float fb = feedback_, c = dampCoef_;
  float* const outL = output.Left().data();
  float* const outR = output.Right().data();
  for (std::size_t i = 0; i < n; ++i) {
    // Read before the slot is overwritten below, which makes it the value from `length` samples
    // ago.
    const float echoL = left[p];
    const float echoR = right[p];
    dl += c * (echoL - dl);
    dr += c * (echoR - dr);
    if (pingPong_) {
      // The input enters on the left only: the first echo sounds there, the second on the right
      // scaled by fb, the third on the left again.
      left[p] = input[i] + fb * dr;
      right[p] = fb * dl;
    } else {
      left[p] = input[i] + fb * dl;
      right[p] = input[i] + fb * dr;
    }
    if (++p == length) p = 0;
    // The undamped value is heard, so the first echo is as bright as the input.
    outL[i] += wet * echoL;
    outR[i] += wet * echoR;
  }
  position_ = p;
  dampLeft_ = dl;
  dampRight_ = dr;
}

}  // namespace Vellmora::content::dsp
