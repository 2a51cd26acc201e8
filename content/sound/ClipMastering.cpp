#include "content/sound/ClipMastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "content/sound/dsp/Biquad.h"
#include "content/sound/dsp/Limiter.h"
#include "content/sound/dsp/LoudnessMeter.h"

namespace Vellmora::content {

namespace {

constexpr float FS = static_cast<float>(ClipMastering::SAMPLE_RATE);
constexpr float EFFECT_FADE_IN = 0.0015f;
constexpr float EFFECT_FADE_OUT = 0.015f;
constexpr float JINGLE_FADE_IN = 0.002f;
constexpr float JINGLE_FADE_OUT = 0.25f;
// Loudness is gathered in bins of this many frames (a divisor of 0.1 s).
constexpr std::size_t LOUDNESS_BIN = 30;

float DbToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

std::int16_t ToPcm(float v) {
  const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<std::int16_t>(scaled + std::copysign(0.5f, scaled));  // round half away from zero
}

// Raised-cosine weights at the edges of a clip: 0 at the outer frame, 1 inside.
struct EdgeWindow {
  EdgeWindow(std::size_t frames, std::size_t fadeIn, std::size_t fadeOut)
      : n(frames), in(Ramp(fadeIn)), out(Ramp(fadeOut)) {}
  static std::vector<float> Ramp(std::size_t length) {
    std::vector<float> ramp(length);
    for (std::size_t i = 0; i < length; ++i) {
      ramp[i] = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / length));
    }
    return ramp;
  }
  float At(std::size_t i) const {
    float w = 1.0f;
    if (i < in.size()) w = in[i];
    if (i + out.size() >= n) w = std::min(w, out[n - 1 - i]);
    return w;
  }
  std::size_t n;
  std::vector<float> in, out;
};

std::size_t FadeFrames(float seconds, std::size_t n) {
  return std::clamp<std::size_t>(static_cast<std::size_t>(seconds * FS), 1, std::max<std::size_t>(n / 4, 1));
}

}  // namespace

void ClipMastering::RemoveRumble(std::span<float> a, std::span<float> b) {
  const std::size_t n = std::min(a.size(), b.size());
  dsp::Biquad highA(dsp::Biquad::Type::HighPass, 22.0f, 0.7071f, FS);
  dsp::Biquad highB = highA;
  for (std::size_t i = 0; i < n; ++i) {
    a[i] = highA.Process(a[i]);
    b[i] = highB.Process(b[i]);
  }
}

float ClipMastering::Mean(const std::vector<float>& channel) {
  if (channel.empty()) return 0.0f;
  return static_cast<float>(std::accumulate(channel.begin(), channel.end(), 0.0) /
                            static_cast<double>(channel.size()));
}

void ClipMastering::FadeEdges(std::vector<float>& channel, float fadeInSeconds, float fadeOutSeconds) {
  const std::size_t n = channel.size();
  const EdgeWindow window(n, FadeFrames(fadeInSeconds, n), FadeFrames(fadeOutSeconds, n));
  for (std::size_t i = 0; i < std::min(n, window.in.size()); ++i) channel[i] *= window.At(i);
  for (std::size_t i = n - std::min(n, window.out.size()); i < n; ++i) channel[i] *= window.At(i);
}

// Subtracts the offset shaped like the edge window: the mean becomes zero
// while the faded edges stay exactly silent.
void ClipMastering::RemoveDcUnderFades(std::vector<float>& channel, float fadeInSeconds,
                                       float fadeOutSeconds) {
  const std::size_t n = channel.size();
  const EdgeWindow window(n, FadeFrames(fadeInSeconds, n), FadeFrames(fadeOutSeconds, n));
  double sum = 0.0, weight = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += channel[i];
    weight += window.At(i);
  }
  if (weight <= 0.0) return;
  const auto offset = static_cast<float>(sum / weight);
  for (std::size_t i = 0; i < n; ++i) channel[i] -= offset * window.At(i);
}

SoundClip ClipMastering::LevelStereo(std::string name, const dsp::StereoBuffer& mix, bool circular,
                                     float offsetLeft, float offsetRight) {
  const dsp::Limiter limiter({DbToGain(MUSIC_CEILING_DB), 0.004f, 0.15f}, FS);
  const std::vector<float> power =
      dsp::LoudnessMeter::WeightedPower(mix.Left(), mix.Right(), FS, LOUDNESS_BIN);
  const double measured = dsp::LoudnessMeter::Integrate(power, FS, LOUDNESS_BIN);
  float gain = measured > dsp::LoudnessMeter::SILENCE ? DbToGain(MUSIC_LOUDNESS_LUFS - measured) : 1.0f;
  // Limiting takes a little loudness away; estimate how much from the limiter's
  // gain curve and make it up once before limiting for real.
  const dsp::Limiter::Curve trial = limiter.Analyse(mix, circular, gain);
  std::vector<float> binGain(power.size());
  for (std::size_t b = 0; b < binGain.size(); ++b)
    binGain[b] = gain * trial.At(b * LOUDNESS_BIN + LOUDNESS_BIN / 2);
  const double limited = dsp::LoudnessMeter::Integrate(power, FS, LOUDNESS_BIN, binGain);
  if (limited > dsp::LoudnessMeter::SILENCE) gain *= DbToGain(MUSIC_LOUDNESS_LUFS - limited);

  const dsp::Limiter::Curve curve = limiter.Analyse(mix, circular, gain);
  const float ceiling = limiter.Ceiling();
  SoundClip clip;
  clip.name = std::move(name);
  clip.sampleRate = SAMPLE_RATE;
  clip.channels = 2;
  clip.samples.resize(mix.Frames() * 2);
  // The limiter looked at the signal before the offsets came off; they are tiny
  // next to the ceiling, and the clamp holds the ceiling regardless.
  const float* left = mix.Left().data();
  const float* right = mix.Right().data();
  std::int16_t* out = clip.samples.data();
  const std::size_t n = mix.Frames();
  for (std::size_t start = 0; start < n; start += dsp::Limiter::BLOCK) {
    // The gain ramps linearly across each limiter block.
    const std::size_t b = start / dsp::Limiter::BLOCK;
    float g = gain * curve.boundary[b];
    const float step =
        gain * (curve.boundary[b + 1] - curve.boundary[b]) / static_cast<float>(dsp::Limiter::BLOCK);
    for (std::size_t i = start; i < std::min(n, start + dsp::Limiter::BLOCK); ++i, g += step) {
      out[2 * i] = ToPcm(std::clamp((left[i] - offsetLeft) * g, -ceiling, ceiling));
      out[2 * i + 1] = ToPcm(std::clamp((right[i] - offsetRight) * g, -ceiling, ceiling));
    }
  }
  clip.lengthSeconds = static_cast<double>(mix.Frames()) / SAMPLE_RATE;
  return clip;
}

SoundClip ClipMastering::FinishEffect(std::string name, std::vector<float> mono) {
  std::vector<float> silent(mono.size(), 0.0f);
  RemoveRumble(mono, silent);
  FadeEdges(mono, EFFECT_FADE_IN, EFFECT_FADE_OUT);
  RemoveDcUnderFades(mono, EFFECT_FADE_IN, EFFECT_FADE_OUT);
  float peak = 0.0f;
  for (float v : mono) peak = std::max(peak, std::fabs(v));
  if (peak > 0.0f) {
    const float gain = DbToGain(EFFECT_PEAK_DB) / peak;
    for (float& v : mono) v *= gain;
  }
  return ToClip(std::move(name), {&mono});
}

SoundClip ClipMastering::FinishJingle(std::string name, dsp::StereoBuffer mix) {
  RemoveRumble(mix.Left(), mix.Right());
  // Fading after levelling would leave the limiter's work intact; fading first
  // keeps the edges silent whatever the level.
  for (std::vector<float>* channel : {&mix.Left(), &mix.Right()}) {
    FadeEdges(*channel, JINGLE_FADE_IN, JINGLE_FADE_OUT);
    RemoveDcUnderFades(*channel, JINGLE_FADE_IN, JINGLE_FADE_OUT);
  }
  return LevelStereo(std::move(name), mix, false, 0.0f, 0.0f);
}

// No high-pass here: a filter would need settling across the join. The mean
// is removed exactly instead, and the instruments keep clear of subsonics.
SoundClip ClipMastering::FinishLoop(std::string name, dsp::StereoBuffer loop) {
  return LevelStereo(std::move(name), loop, true, Mean(loop.Left()), Mean(loop.Right()));
}

SoundClip ClipMastering::ToClip(std::string name, const std::vector<const std::vector<float>*>& channels) {
  SoundClip clip;
  clip.name = std::move(name);
  clip.sampleRate = SAMPLE_RATE;
  clip.channels = static_cast<int>(channels.size());
  const std::size_t frames = channels.empty() ? 0 : channels.front()->size();
  clip.samples.resize(frames * channels.size());
  for (std::size_t c = 0; c < channels.size(); ++c) {
    const std::vector<float>& channel = *channels[c];
    for (std::size_t i = 0; i < frames; ++i) clip.samples[i * channels.size() + c] = ToPcm(channel[i]);
  }
  clip.lengthSeconds = static_cast<double>(frames) / SAMPLE_RATE;
  return clip;
}

}  // namespace Vellmora::content
