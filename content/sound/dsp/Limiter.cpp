#include "content/sound/dsp/Limiter.h"

#include <algorithm>
#include <cmath>

namespace Vellmora::content::dsp {

Limiter::Limiter(const Settings& settings, float sampleRate)
    : settings_(settings),
      lookahead_(std::max(1L, std::lround(std::ceil(settings.lookaheadSeconds * sampleRate / BLOCK)))),
      releaseCoef_(
          1.0f - std::exp(-static_cast<float>(BLOCK) / std::max(settings.releaseSeconds * sampleRate, 1.0f))),
      releaseBlocks_(std::max(1L, std::lround(settings.releaseSeconds * sampleRate / BLOCK))) {}

// Four running maxima side by side, so the compiler can use vector instructions.
float Limiter::BlockPeak(const float* samples, std::size_t count) {
  float lane[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    for (std::size_t k = 0; k < 4; ++k) lane[k] = std::max(lane[k], std::fabs(samples[i + k]));
  }
  for (; i < count; ++i) lane[0] = std::max(lane[0], std::fabs(samples[i]));
  return std::max(std::max(lane[0], lane[1]), std::max(lane[2], lane[3]));
}

std::vector<float> Limiter::NeededPerBlock(const StereoBuffer& buffer, float inputGain) const {
  const std::size_t n = buffer.Frames();
  std::vector<float> needed((n + BLOCK - 1) / BLOCK, 1.0f);
  const float threshold = settings_.ceiling / std::max(inputGain, 1e-9f);
  const float* left = buffer.Left().data();
  const float* right = buffer.Right().data();
  for (std::size_t b = 0; b < needed.size(); ++b) {
    const std::size_t first = b * BLOCK, end = std::min(n, first + BLOCK);
    const float peak = std::max(BlockPeak(left + first, end - first), BlockPeak(right + first, end - first));
    if (peak > threshold) needed[b] = threshold / peak;
  }
  return needed;
}

// Entry e is, for block e - W, the minimum of `needed` over blocks [e - W, e]
// (blocks outside the buffer need nothing, or, in a loop, are its own blocks).
std::vector<float> Limiter::LookaheadMinimum(const std::vector<float>& needed, bool circular) const {
  const long n = static_cast<long>(needed.size());
  const long w = lookahead_;
  std::vector<float> minimum(static_cast<std::size_t>(n + w), 1.0f);
  for (long e = 0; e < n + w; ++e) {
    float m = 1.0f;
    for (long k = e - w; k <= e; ++k) {
      if (k >= 0 && k < n) {
        m = std::min(m, needed[static_cast<std::size_t>(k)]);
      } else if (circular) {
        m = std::min(m, needed[static_cast<std::size_t>(((k % n) + n) % n)]);
      }
    }
    minimum[static_cast<std::size_t>(e)] = m;
  }
  return minimum;
}

// Box average over W + 1 entries, in place: every entry in the box saw the
// block in its look-ahead, so the average never exceeds what the block needs.
void Limiter::Smooth(std::vector<float>& curve) const {
  const long w = lookahead_;
  const long n = static_cast<long>(curve.size()) - w;
  double sum = 0.0;
  for (long e = 0; e <= w && e < n + w; ++e) sum += curve[static_cast<std::size_t>(e)];
  for (long i = 0; i < n; ++i) {
    const float oldest = curve[static_cast<std::size_t>(i)];
    curve[static_cast<std::size_t>(i)] = static_cast<float>(sum / static_cast<double>(w + 1));
    if (i + w + 1 < n + w) sum += curve[static_cast<std::size_t>(i + w + 1)] - oldest;
  }
  curve.resize(static_cast<std::size_t>(std::max(n, 0L)));
}

// Recovery may only be as fast as the release allows. In a loop the recovery
// at the start continues from the end, so the state is first settled on the
// loop's last stretch.
void Limiter::Release(std::vector<float>& gain, bool circular) const {
  const std::size_t n = gain.size();
  float state = 1.0f;
  auto step = [&](float target) {
    state = std::min(target, state + (1.0f - state) * releaseCoef_);
    return state;
  };
  if (circular && n > 0) {
    const std::size_t warm = std::min(n, static_cast<std::size_t>(10 * releaseBlocks_));
    for (std::size_t i = n - warm; i < n; ++i) step(gain[i]);
  }
  for (float& g : gain) g = step(g);
}

Limiter::Curve Limiter::Analyse(const StereoBuffer& buffer, bool circular, float inputGain) const {
  Curve curve;
  curve.frames = buffer.Frames();
  std::vector<float> gain = LookaheadMinimum(NeededPerBlock(buffer, inputGain), circular);
  Smooth(gain);
  Release(gain, circular);
  const std::size_t blocks = gain.size();
  curve.boundary.assign(blocks + 1, 1.0f);
  if (blocks == 0) return curve;
  // A boundary takes the lower of its two blocks, so the ramp inside a block
  // never rises above that block's gain.
  curve.boundary[0] = circular ? std::min(gain[blocks - 1], gain[0]) : gain[0];
  for (std::size_t b = 1; b < blocks; ++b) curve.boundary[b] = std::min(gain[b - 1], gain[b]);
  curve.boundary[blocks] = circular ? curve.boundary[0] : gain[blocks - 1];
  return curve;
}

std::vector<float> Limiter::GainCurve(const StereoBuffer& buffer, bool circular, float inputGain) const {
  const Curve curve = Analyse(buffer, circular, inputGain);
  std::vector<float> gains(curve.frames);
  for (std::size_t i = 0; i < gains.size(); ++i) gains[i] = curve.At(i);
  return gains;
}

void Limiter::Process(StereoBuffer& buffer, bool circular) const {
  const Curve curve = Analyse(buffer, circular);
  const float c = settings_.ceiling;
  float* left = buffer.Left().data();
  float* right = buffer.Right().data();
  for (std::size_t i = 0; i < buffer.Frames(); ++i) {
    const float g = curve.At(i);
    // The clamp only guards against rounding in the gain curve.
    left[i] = std::clamp(left[i] * g, -c, c);
    right[i] = std::clamp(right[i] * g, -c, c);
  }
}

}  // namespace Vellmora::content::dsp
