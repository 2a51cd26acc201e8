#pragma once
#include <array>
#include <span>
#include <vector>

#include "content/sound/dsp/StereoBuffer.h"

namespace Vellmora::content::dsp {

// Small room: pre-delay, four allpass diffusers and a four-line feedback delay
// network with damping. Four lines cost little per frame yet, behind the
// diffusers, give a smooth tail, which keeps music generation cheap.
class Reverb {
 public:
  struct Settings {
    float decaySeconds = 1.6f;  // time for the tail to fall by 60 dB
    float size = 1.0f;          // scales the line lengths (0.5 small, 1.5 large)
    float dampingHz = 5000.0f;  // high frequencies fade faster above this
    float preDelaySeconds = 0.015f;
  };

  Reverb(const Settings& settings, float sampleRate);

  // Adds `wet` times the reverberation of the mono `input` to `output`.
  // `input` is used as scratch space and holds the diffused signal afterwards.
  // One call per buffer: the pre-delayed end of one call is not carried into the next.
  void Process(std::span<float> input, StereoBuffer& output, float wet);

 private:
  static constexpr std::size_t DIFFUSERS = 4;
  static constexpr std::size_t LINES = 4;

  // Every delay is a window of one power-of-two ring: a single write position
  // and masks replace per-line wrap checks.
  struct Tap {
    std::size_t base;    // start of this delay's ring in memory_
    std::size_t length;  // delay in samples
  };

  void Diffuse(std::span<float> signal);

  std::size_t ringMask_ = 0;
  std::vector<float> memory_;
  std::size_t position_ = 0;
  std::size_t preDelay_ = 0;
  std::array<Tap, DIFFUSERS> diffusers_{};
  std::array<Tap, LINES> lines_{};
  std::array<float, LINES> feedback_{};
  std::array<float, LINES> damped_{};
  float dampCoef_;
};

}  // namespace Vellmora::content::dsp
