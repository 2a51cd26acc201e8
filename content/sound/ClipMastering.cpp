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
  return static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
}

// Raised-cosine edge weight: 0 outside the clip, 1 away from its edges.
float EdgeWeight(std::size_t i, std::size_t n, std::size_t fadeIn, std::size_t fadeOut) {
  auto ramp = [](double x) { return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x)); };
  float w = 1.0f;
  if (i < fadeIn) w = std::min(w, ramp(static_cast<double>(i) / fadeIn));
  if (i + fadeOut >= n) w = std::min(w, ramp(static_cast<double>(n - 1 - i) / fadeOut));
  return w;
}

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

void ClipMastering::RemoveMean(std::vector<float>& channel) {
  if (channel.empty()) return;
  const double mean = std::accumulate(channel.begin(), channel.end(), 0.0) / static_cast<double>(channel.size());
  for (float& v : channel) v -= static_cast<float>(mean);
}

void ClipMastering::FadeEdges(std::vector<float>& channel, float fadeInSeconds, float fadeOutSeconds) {
  const std::size_t n = channel.size();
  const std::size_t in = FadeFrames(fadeInSeconds, n), out = FadeFrames(fadeOutSeconds, n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i < in || i + out >= n) channel[i] *= EdgeWeight(i, n, in, out);
  }
}

// Subtracts the offset shaped like the edge window: the mean becomes zero
// while the faded edges stay exactly silent.
void ClipMastering::RemoveDcUnderFades(std::vector<float>& channel, float fadeInSeconds, float fadeOutSeconds) {
  const std::size_t n = channel.size();
  const std::size_t in = FadeFrames(fadeInSeconds, n), out = FadeFrames(fadeOutSeconds, n);
  double sum = 0.0, weight = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += channel[i];
    weight += EdgeWeight(i, n, in, out);
  }
  if (weight <= 0.0) return;
  const double offset = sum / weight;
  for (std::size_t i = 0; i < n; ++i) channel[i] -= static_cast<float>(offset * EdgeWeight(i, n, in, out));
}

SoundClip ClipMastering::LevelStereo(std::string name, dsp::StereoBuffer& mix, bool circular) {
  const dsp::Limiter limiter({DbToGain(MUSIC_CEILING_DB), 0.004f, 0.15f}, FS);
  const std::vector<float> power = dsp::LoudnessMeter::WeightedPower(mix.Left(), mix.Right(), FS, LOUDNESS_BIN);
  const double measured = dsp::LoudnessMeter::Integrate(power, FS, LOUDNESS_BIN);
  float gain = measured > dsp::LoudnessMeter::SILENCE ? DbToGain(MUSIC_LOUDNESS_LUFS - measured) : 1.0f;
  // Limiting takes a little loudness away; estimate how much from the limiter's
  // gain curve and make it up once before limiting for real.
  const dsp::Limiter::Curve trial = limiter.Analyse(mix, circular, gain);
  std::vector<float> binGain(power.size());
  for (std::size_t b = 0; b < binGain.size(); ++b) binGain[b] = gain * trial.At(b * LOUDNESS_BIN + LOUDNESS_BIN / 2);
  const double limited = dsp::LoudnessMeter::Integrate(power, FS, LOUDNESS_BIN, binGain);
  if (limited > dsp::LoudnessMeter::SILENCE) gain *= DbToGain(MUSIC_LOUDNESS_LUFS - limited);

  const dsp::Limiter::Curve curve = limiter.Analyse(mix, circular, gain);
  const float ceiling = limiter.Ceiling();
  SoundClip clip;
  clip.name = std::move(name);
  clip.sampleRate = SAMPLE_RATE;
  clip.channels = 2;
  clip.samples.resize(mix.Frames() * 2);
  for (std::size_t i = 0; i < mix.Frames(); ++i) {
    const float g = gain * curve.At(i);
    clip.samples[2 * i] = ToPcm(std::clamp(mix.Left()[i] * g, -ceiling, ceiling));
    clip.samples[2 * i + 1] = ToPcm(std::clamp(mix.Right()[i] * g, -ceiling, ceiling));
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
  return LevelStereo(std::move(name), mix, false);
}

// No high-pass here: a filter would need settling across the join. The mean
// is removed exactly instead, and the instruments keep clear of subsonics.
SoundClip ClipMastering::FinishLoop(std::string name, dsp::StereoBuffer loop) {
  RemoveMean(loop.Left());
  RemoveMean(loop.Right());
  return LevelStereo(std::move(name), loop, true);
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
