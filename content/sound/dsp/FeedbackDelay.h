#pragma once
#include <span>
#include <vector>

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
  // Both sides delay by the same time, so they share one position.
  std::vector<float> left_;
  std::vector<float> right_;
  std::size_t position_ = 0;
  float feedback_;
  float dampCoef_;
  float dampLeft_ = 0.0f;
  float dampRight_ = 0.0f;
  bool pingPong_;
};

}  // namespace Vellmora::content::dsp
