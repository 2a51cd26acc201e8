#pragma once
#include <cstddef>
#include <vector>

#include "content/sound/dsp/StereoBuffer.h"

namespace Vellmora::content::dsp {

// Offline look-ahead peak limiter. The gain is worked out per block of BLOCK
// frames: the look-ahead minimum of the needed gain, smoothed by a box of the
// same length (so the gain is already down when a peak arrives), then slowed
// by the release. Within a block the gain moves linearly between boundary
// values that are never above the block's own gain, so no sample exceeds the
// ceiling. In circular mode the buffer is a loop: the gain at the start
// continues the one at the end, and the loop stays seamless.
class Limiter {
 public:
  static constexpr std::size_t BLOCK = 32;

  struct Settings {
    float ceiling = 0.85f;  // linear
    float lookaheadSeconds = 0.005f;
    float releaseSeconds = 0.12f;
  };

  // Gain at each block boundary; the last entry is the boundary past the end.
  struct Curve {
    std::vector<float> boundary;
    std::size_t frames = 0;
    float At(std::size_t frame) const {
      const std::size_t b = frame / BLOCK;
      const float t = static_cast<float>(frame % BLOCK) / static_cast<float>(BLOCK);
      return boundary[b] + (boundary[b + 1] - boundary[b]) * t;
    }
  };

  Limiter(const Settings& settings, float sampleRate);

  // The gain curve for the buffer as if first scaled by `inputGain`.
  Curve Analyse(const StereoBuffer& buffer, bool circular, float inputGain = 1.0f) const;
  // Per-frame gains of Analyse.
  std::vector<float> GainCurve(const StereoBuffer& buffer, bool circular, float inputGain = 1.0f) const;
  void Process(StereoBuffer& buffer, bool circular) const;
  float Ceiling() const { return settings_.ceiling; }

 private:
  static float BlockPeak(const float* samples, std::size_t count);
  std::vector<float> NeededPerBlock(const StereoBuffer& buffer, float inputGain) const;
  std::vector<float> LookaheadMinimum(const std::vector<float>& needed, bool circular) const;
  void Smooth(std::vector<float>& curve) const;
  void Release(std::vector<float>& gain, bool circular) const;

  Settings settings_;
  long lookahead_;  // in blocks
  float releaseCoef_;
  long releaseBlocks_;
};

}  // namespace Vellmora::content::dsp
