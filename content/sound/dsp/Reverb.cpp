#include "content/sound/dsp/Reverb.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace Vellmora::content::dsp {

namespace {

std::size_t Scaled(float base, float scale, float sampleRate) {
  return static_cast<std::size_t>(std::max(1.0f, std::round(base * scale * sampleRate / 44100.0f)));
}

constexpr std::array<float, 4> DIFFUSER_LENGTHS{142, 107, 379, 277};
constexpr std::array<float, 4> DIFFUSER_GAINS{0.62f, 0.62f, 0.55f, 0.55f};
constexpr std::array<float, 4> LINE_LENGTHS{1433, 1601, 1867, 2053};

}  // namespace

Reverb::Reverb(const Settings& settings, float sampleRate)
    : dampCoef_(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * settings.dampingHz / sampleRate)) {
  preDelay_.length = static_cast<std::size_t>(std::max(1.0f, settings.preDelaySeconds * sampleRate));
  std::size_t longest = preDelay_.length;
  for (std::size_t i = 0; i < DIFFUSERS; ++i) {
    diffusers_[i].length = Scaled(DIFFUSER_LENGTHS[i], 1.0f, sampleRate);
    longest = std::max(longest, diffusers_[i].length);
  }
  for (std::size_t i = 0; i < LINES; ++i) {
    lines_[i].length = Scaled(LINE_LENGTHS[i], settings.size, sampleRate);
    longest = std::max(longest, lines_[i].length);
    const float seconds = static_cast<float>(lines_[i].length) / sampleRate;
    feedback_[i] = std::pow(10.0f, -3.0f * seconds / std::max(settings.decaySeconds, 0.05f));
  }
  const std::size_t ring = std::bit_ceil(longest + 1);
  ringMask_ = ring - 1;
  std::size_t base = 0;
  for (Tap* tap : {&preDelay_, &diffusers_[0], &diffusers_[1], &diffusers_[2], &diffusers_[3], &lines_[0],
                   &lines_[1], &lines_[2], &lines_[3]}) {
    tap->base = base;
    base += ring;
  }
  memory_.assign(base, 0.0f);
}

// Pre-delay and the allpass chain, one stage at a time over the whole signal:
// each loop is short and tight, which is faster than interleaving them per frame.
void Reverb::Diffuse(std::span<float> signal) {
  const std::size_t n = signal.size();
  const std::size_t mask = ringMask_;
  {
    float* ring = memory_.data() + preDelay_.base;
    const std::size_t length = preDelay_.length;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t p = position_ + i;
      ring[p & mask] = signal[i];
      signal[i] = ring[(p - length) & mask];
    }
  }
  for (std::size_t d = 0; d < DIFFUSERS; ++d) {
    float* ring = memory_.data() + diffusers_[d].base;
    const std::size_t length = diffusers_[d].length;
    const float g = DIFFUSER_GAINS[d];
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t p = position_ + i;
      const float delayed = ring[(p - length) & mask];
      const float v = signal[i] + g * delayed;
      ring[p & mask] = v;
      signal[i] = delayed - g * v;
    }
  }
}

void Reverb::Process(std::span<float> input, StereoBuffer& output, float wet) {
  const std::size_t n = std::min(input.size(), output.Frames());
  std::span<float> signal = input.first(n);
  Diffuse(signal);
  const std::size_t mask = ringMask_;
  std::array<float*, LINES> ring{};
  std::array<std::size_t, LINES> length{};
  for (std::size_t k = 0; k < LINES; ++k) {
    ring[k] = memory_.data() + lines_[k].base;
    length[k] = lines_[k].length;
  }
  const std::array<float, LINES> fb = feedback_;
  std::array<float, LINES> damped = damped_;
  const float c = dampCoef_;
  float* outL = output.Left().data();
  float* outR = output.Right().data();
  const float half = 0.5f * wet;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t p = position_ + i;
    std::array<float, LINES> o{};
    for (std::size_t k = 0; k < LINES; ++k) {
      damped[k] += c * (ring[k][(p - length[k]) & mask] - damped[k]);
      o[k] = damped[k] * fb[k];
    }
    // Orthonormal Hadamard mix keeps the network lossless apart from the gains.
    const float x = signal[i];
    const float a = o[0] + o[1], b = o[0] - o[1], e = o[2] + o[3], d = o[2] - o[3];
    ring[0][p & mask] = x + 0.5f * (a + e);
    ring[1][p & mask] = x + 0.5f * (b + d);
    ring[2][p & mask] = x + 0.5f * (a - e);
    ring[3][p & mask] = x + 0.5f * (b - d);
    outL[i] += half * (o[0] + o[2]);
    outR[i] += half * (o[1] + o[3]);
  }
  position_ += n;
  damped_ = damped;
}

}  // namespace Vellmora::content::dsp
