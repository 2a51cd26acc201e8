/*
 * Synthesises the basic layers from which effects are assembled. Each voice sets up its generator,
 * filter and envelope, then hands EffectCanvas::Draw a function that advances them by one sample
 * per call, so state carries on from frame to frame. Grains and sparkles are loops that fill in
 * randomised Noise or Tone settings and pass them to AddNoise or AddTone. All randomness comes
 * from the seeds in the arguments, so equal arguments repeat the same choices.
 */
#include "content/sound/sfx/EffectVoices.h"

#include <algorithm>
#include <cmath>

#include "content/sound/dsp/PitchSweep.h"
#include "content/sound/dsp/Rng.h"
#include "content/sound/dsp/StateVariableFilter.h"

namespace Vellmora::content::sfx {

namespace {

// Linear attack then exponential 60 dB decay, evaluated per sample.
class HitEnvelope {
 public:
  // The constant is the natural log of 1000, so the level reaches 0.001, or -60 dB, after the
  // decay time: 0.2 s at 44100 Hz is 8820 samples. Both lengths are held to at least one frame,
  // which keeps zero times from dividing by zero.
  HitEnvelope(float attack, float decay, float sampleRate)
      : attackFrames_(std::max(1.0f, attack * sampleRate)),
        k_(std::exp(-6.9077553f / std::max(decay * sampleRate, 1.0f))) {}
  float Next() {
    ++frame_;
    // The frame is counted first, so the ramp starts just above zero. With a one-frame attack the
    // ramp is skipped and the decay starts at once.
    if (frame_ < attackFrames_) return frame_ / attackFrames_;
    level_ *= k_;
    return level_;
  }

 private:
  float attackFrames_;
  float k_;
  float frame_ = 0.0f;
  float level_ = 1.0f;
};

}  // namespace

void EffectVoices::AddTone(EffectCanvas& canvas, double start, const Tone& tone) {
  const float fs = canvas.SampleRate();
  dsp::PitchSweep sweep = tone.drop ? dsp::PitchSweep::Drop(tone.startHz, tone.endHz, tone.sweepSeconds, fs)
                                    : dsp::PitchSweep::Glide(tone.startHz, tone.endHz, tone.sweepSeconds, fs);
  dsp::Oscillator osc(tone.shape, fs, tone.startHz);
  // Two poles: the oscillator's faint aliasing sits near the top of the band, where this removes it.
  dsp::StateVariableFilter lowPass(dsp::StateVariableFilter::Mode::LowPass,
                                   tone.lowPassHz > 0 ? tone.lowPassHz : 20000.0f, 0.7f, fs);
  HitEnvelope env(tone.attack, tone.decay, fs);
  const bool filtered = tone.lowPassHz > 0.0f;
  // Drawing for attack plus decay stops the tone when it is about 60 dB down, so the cut does not
  // click.
  canvas.Draw(start, tone.attack + tone.decay, [&](float) {
    osc.SetFrequency(sweep.Next());
    const float v = osc.Next();
    return (filtered ? lowPass.Process(v) : v) * env.Next() * tone.gain;
  });
}

void EffectVoices::AddNoise(EffectCanvas& canvas, double start, const Noise& noise) {
  const float fs = canvas.SampleRate();
  dsp::NoiseSource source(noise.color, noise.seed);
  dsp::Biquad filter(noise.filter, noise.hz, noise.q, fs);
  HitEnvelope env(noise.attack, noise.decay, fs);
  canvas.Draw(start, noise.attack + noise.decay,
              [&](float) { return filter.Process(source.Next()) * env.Next() * noise.gain; });
}

void EffectVoices::AddGrains(EffectCanvas& canvas, double start, double span, const Grains& grains) {
  dsp::Rng rng(grains.seed);
  for (int g = 0; g < grains.count; ++g) {
    // Squaring the position crowds the grains towards the start of the span.
    const float u = rng.NextFloat();
    // A draw of 0.5 lands a quarter of the way into the span, and its level factor is 1 - 0.3 =
    // 0.7. The order of the draws matters: adding one changes all the grains after it.
    const double at = start + span * u * u;
    Noise tick;
    tick.hz = rng.Range(grains.minHz, grains.maxHz);
    tick.q = rng.Range(0.8f, 2.0f);
    tick.decay = rng.Range(grains.minLength, grains.maxLength);
    tick.gain = grains.gain * rng.Range(0.4f, 1.0f) * (1.0f - 0.6f * u);
    tick.seed = rng.NextU32();
    AddNoise(canvas, at, tick);
  }
}

void EffectVoices::AddWhoosh(EffectCanvas& canvas, double start, double seconds, const Whoosh& whoosh) {
  const float fs = canvas.SampleRate();
  dsp::NoiseSource source(whoosh.color, whoosh.seed);
  dsp::StateVariableFilter filter(dsp::StateVariableFilter::Mode::BandPass, whoosh.fromHz, whoosh.q, fs);
  // The start frequency must not be zero. The sweep covers equal ratios in equal times, so 500 to
  // 3000 Hz passes about 1225 Hz at the midpoint.
  const float ratio = whoosh.toHz / whoosh.fromHz;
  const float decayK = std::exp(-6.9077553f / std::max(whoosh.decay * fs, 1.0f));
  float level = 1.0f;
  int step = 0;
  canvas.Draw(start, seconds, [&](float t) {
    // The cutoff moves only every 16 frames, which avoids a pow and a filter update per sample.
    if (step++ % 16 == 0) {
      const float u = std::min(1.0f, t / static_cast<float>(seconds));
      filter.SetCutoff(whoosh.fromHz * std::pow(ratio, u));
    }
    float env = 0.0f;
    // The rise is squared for a slow start. A zero rise goes straight to the decay without
    // dividing by it.
    if (t < whoosh.rise) {
      const float r = t / whoosh.rise;
      env = r * r;
    } else {
      level *= decayK;
      env = level;
    }
    return filter.Process(source.Next()) * env * whoosh.gain;
  });
}

void EffectVoices::AddSparkle(EffectCanvas& canvas, double start, double span, int count, float minHz,
                              float maxHz, float gain, std::uint64_t seed) {
  dsp::Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    Tone ping;
    ping.startHz = ping.endHz = rng.Range(minHz, maxHz);
    ping.attack = 0.0015f;
    ping.decay = rng.Range(0.04f, 0.12f);
    ping.gain = gain * rng.Range(0.5f, 1.0f);
    // Positions are spread evenly over the span, unlike the grains, which crowd towards its start.
    AddTone(canvas, start + span * rng.NextFloat(), ping);
  }
}

}  // namespace Vellmora::content::sfx
