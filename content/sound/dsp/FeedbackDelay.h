#pragma once
#include <span>

#include "content/sound/dsp/DelayLine.h"
#include "content/sound/dsp/OnePoleFilter.h"
#include "content/sound/dsp/StereoBuffer.h"

namespace Vellmora::content::dsp {

// Echo with a darkening feedback path. Ping-pong sends each repeat to the other side.
class FeedbackDelay {
 public:
  struct Settings {
    float delaySeconds = 0.3f;
    float feedback = 0.35f;
    float dampingHz = 3500.0f;
    bool pingPong = true;
  };

  FeedbackDelay(const Settings& settings, float sampleRate);

  // Adds `wet` times the echoes of the mono `input` to `output`.
  void Process(std::span<const float> input, StereoBuffer& output, float wet);

 private:
  Settings settings_;
  DelayLine left_;
  DelayLine right_;
  OnePoleFilter dampLeft_;
  OnePoleFilter dampRight_;
};

}  // namespace Vellmora::content::dsp
