#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace Vellmora::content::dsp {

// Integrated loudness in LUFS: K-weighting, 400 ms blocks with 75 % overlap,
// absolute gate at -70 LUFS and relative gate 10 LU below the ungated level.
class LoudnessMeter {
 public:
  static constexpr double SILENCE = -120.0;

  // Mean K-weighted power over consecutive bins of `binFrames` frames, summed
  // over the channels. binFrames must divide a tenth of a second (a trailing
  // partial bin is dropped).
  static std::vector<float> WeightedPower(std::span<const float> left, std::span<const float> right,
                                          float sampleRate, std::size_t binFrames = 1);
  static std::vector<float> WeightedPower(std::span<const float> mono, float sampleRate,
                                          std::size_t binFrames = 1);
  // Gated loudness of binned weighted power. With `gain`, each bin's amplitude
  // is taken as scaled by it: the loudness after a slow gain change (a limiter)
  // without weighting the signal again. SILENCE when nothing passes the gates.
  static double Integrate(std::span<const float> power, float sampleRate, std::size_t binFrames = 1,
                          std::span<const float> gain = {});

  static double IntegratedLufs(std::span<const float> left, std::span<const float> right, float sampleRate);
  static double IntegratedLufs(std::span<const float> mono, float sampleRate);
};

}  // namespace Vellmora::content::dsp
