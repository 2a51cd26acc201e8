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
  preDelay_ = static_cast<std::size_t>(std::max(0.0f, std::round(settings.preDelaySeconds * sampleRate)));
  std::size_t longest = 1;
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
  for (Tap* tap : {&diffusers_[0], &diffusers_[1], &diffusers_[2], &diffusers_[3], &lines_[0], &lines_[1],
                   &lines_[2], &lines_[3]}) {
    tap->base = base;
    base += ring;
  }
  memory_.assign(base, 0.0f);
}

// The allpass chain, one stage at a time over the whole signal: each loop is
// short and tight, which is faster than interleaving them per frame.
void Reverb::Diffuse(std::span<float> signal) {
  const std::size_t n = signal.size();
  const std::size_t mask = ringMask_;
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
  // The whole buffer is at hand, so the pre-delay is an offset on the output
  // rather than another delay line to run.
  const std::size_t shift = std::min(preDelay_, output.Frames());
  const std::size_t reach = output.Frames() - shift;  // frames whose output still lands in the buffer
  // Everything the loop touches lives in locals, so it stays in registers.
  const std::size_t mask = ringMask_;
  float* const r0 = memory_.data() + lines_[0].base;
  float* const r1 = memory_.data() + lines_[1].base;
  float* const r2 = memory_.data() + lines_[2].base;
  float* const r3 = memory_.data() + lines_[3].base;
  const std::size_t l0 = lines_[0].length, l1 = lines_[1].length, l2 = lines_[2].length,
                    l3 = lines_[3].length;
  const float f0 = feedback_[0], f1 = feedback_[1], f2 = feedback_[2], f3 = feedback_[3];
  float d0 = damped_[0], d1 = damped_[1], d2 = damped_[2], d3 = damped_[3];
  const float c = dampCoef_;
  const float half = 0.5f * wet;
  float* const outL = output.Left().data();
  float* const outR = output.Right().data();
  const float* const x = signal.data();
  std::size_t p = position_;
  for (std::size_t i = 0; i < n; ++i, ++p) {
    d0 += c * (r0[(p - l0) & mask] - d0);
    d1 += c * (r1[(p - l1) & mask] - d1);
    d2 += c * (r2[(p - l2) & mask] - d2);
    d3 += c * (r3[(p - l3) & mask] - d3);
    const float o0 = d0 * f0, o1 = d1 * f1, o2 = d2 * f2, o3 = d3 * f3;
    // Orthonormal Hadamard mix keeps the network lossless apart from the gains.
    const float a = o0 + o1, b = o0 - o1, e = o2 + o3, d = o2 - o3;
    const std::size_t w = p & mask;
    r0[w] = x[i] + 0.5f * (a + e);
    r1[w] = x[i] + 0.5f * (b + d);
    r2[w] = x[i] + 0.5f * (a - e);
    r3[w] = x[i] + 0.5f * (b - d);
    if (i < reach) {
      outL[i + shift] += half * (o0 + o2);
      outR[i + shift] += half * (o1 + o3);
    }
  }
  position_ = p;
  damped_ = {d0, d1, d2, d3};
}

}  // namespace Vellmora::content::dsp
