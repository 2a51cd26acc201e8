#include "content/sound/dsp/FeedbackDelay.h"

#include <algorithm>
#include <cmath>

namespace Vellmora::content::dsp {

namespace {
std::size_t DelayFrames(float seconds, float sampleRate) {
  return static_cast<std::size_t>(std::max(1.0f, std::round(seconds * sampleRate)));
}
}  // namespace

FeedbackDelay::FeedbackDelay(const Settings& settings, float sampleRate)
    : settings_(settings),
      left_(DelayFrames(settings.delaySeconds, sampleRate)),
      right_(DelayFrames(settings.delaySeconds, sampleRate)),
      dampLeft_(OnePoleFilter::Mode::LowPass, settings.dampingHz, sampleRate),
      dampRight_(OnePoleFilter::Mode::LowPass, settings.dampingHz, sampleRate) {
  settings_.feedback = std::clamp(settings_.feedback, 0.0f, 0.95f);
}

void FeedbackDelay::Process(std::span<const float> input, StereoBuffer& output, float wet) {
  const std::size_t n = std::min(input.size(), output.Frames());
  const float fb = settings_.feedback;
  float* outL = output.Left().data();
  float* outR = output.Right().data();
  for (std::size_t i = 0; i < n; ++i) {
    const float echoL = left_.Read();
    const float echoR = right_.Read();
    if (settings_.pingPong) {
      left_.Write(input[i] + fb * dampRight_.Process(echoR));
      right_.Write(fb * dampLeft_.Process(echoL));
    } else {
      left_.Write(input[i] + fb * dampLeft_.Process(echoL));
      right_.Write(input[i] + fb * dampRight_.Process(echoR));
    }
    outL[i] += wet * echoL;
    outR[i] += wet * echoR;
  }
}

}  // namespace Vellmora::content::dsp
