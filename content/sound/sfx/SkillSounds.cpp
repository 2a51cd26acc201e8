/*
 * Synthesizes skill effects as sample buffers, each on a canvas of fixed length made for the given
 * sample rate. Layers are mixed in at start times in seconds, so they may overlap in any order.
 * Reverb, soft clipping and the fade work on the finished mix, which is why they follow the
 * layers, and Take hands the samples over last. Random layers run from fixed seeds, so the same
 * rate gives the same sound again. Crackle and Zap supply the electric layers that both thunder
 * sounds share.
 */
#include "content/sound/sfx/SkillSounds.h"

#include <array>
#include <cmath>

#include "content/sound/dsp/Biquad.h"
#include "content/sound/dsp/NoiseSource.h"
#include "content/sound/dsp/OnePoleFilter.h"
#include "content/sound/dsp/Oscillator.h"
#include "content/sound/dsp/Rng.h"
#include "content/sound/music/Instruments.h"
#include "content/sound/sfx/EffectVoices.h"

namespace Vellmora::content::sfx {

using Tone = EffectVoices::Tone;
using Noise = EffectVoices::Noise;
using Grains = EffectVoices::Grains;
using dsp::Biquad;
using dsp::NoiseColor;
using dsp::Waveform;

namespace {

// Sparse random spikes whose rate falls from `startRate` per second: electric crackle.
void Crackle(EffectCanvas& canvas, double start, double seconds, float startRate, float gain,
             std::uint64_t seed) {
  const float fs = canvas.SampleRate();
  dsp::Rng rng(seed);
  dsp::Biquad tone(Biquad::Type::HighPass, 1200.0f, 0.7f, fs);
  float spike = 0.0f;
  // The chance of a spike is worked out per sample, so the rate per second holds at any sample
  // rate: 900 per second at 44100 Hz starts near 0.02 a sample.
  canvas.Draw(start, seconds, [&](float t) {
    const float u = t / static_cast<float>(seconds);
    const float fade = 1.0f - u;
    // Sparser and weaker together, so the crackle thins out instead of stopping.
    if (rng.NextFloat() < startRate * fade / fs) {
      // A new spike replaces what is left of the last one instead of adding to it, so the value
      // going into the filter stays within -1 to 1.
      spike = fade * rng.Range(0.4f, 1.0f) * (rng.NextFloat() < 0.5f ? -1.0f : 1.0f);
    }
    // The decay is per sample: about half of a spike is gone after ten samples.
    spike *= 0.93f;
    return tone.Process(spike) * gain;
  });
}

// A saw whose pitch jumps at random every few milliseconds: the buzz of an arc.
void Zap(EffectCanvas& canvas, double start, double seconds, float minHz, float maxHz, float gain,
         std::uint64_t seed) {
  const float fs = canvas.SampleRate();
  dsp::Rng rng(seed);
  dsp::Oscillator saw(Waveform::Saw, fs, minHz);
  dsp::Biquad band(Biquad::Type::BandPass, 1800.0f, 0.9f, fs);
  // The exponent is the natural log of 0.001, so multiplying by k once per sample takes the level
  // down to a thousandth just as `seconds` runs out.
  const float k = std::exp(-6.9077553f / (static_cast<float>(seconds) * fs));
  float level = 1.0f;
  int frame = 0;
  canvas.Draw(start, seconds, [&](float) {
    // Frame 0 counts as a jump too, so the pitch given to the constructor is replaced before the
    // first sample. At 44100 Hz, 90 frames are about 2 ms.
    if (frame++ % 90 == 0) saw.SetFrequency(rng.Range(minHz, maxHz));
    level *= k;
    return band.Process(saw.Next()) * level * gain;
  });
}

}  // namespace

std::vector<float> SkillSounds::Thunder(float sampleRate) {
  EffectCanvas canvas(1.9, sampleRate);
  EffectVoices::AddNoise(
      canvas, 0.0, Noise{NoiseColor::White, Biquad::Type::HighPass, 2000, 0.7f, 0.0005f, 0.08f, 0.8f, 171});
  Crackle(canvas, 0.0, 0.6, 900.0f, 1.0f, 172);
  Zap(canvas, 0.0, 0.18, 250.0f, 900.0f, 0.35f, 173);
  // Rolling rumble: brown noise, its level wandering slowly like thunder rolling away.
  const float fs = sampleRate;
  dsp::NoiseSource rumble(NoiseColor::Brown, 174);
  dsp::Biquad dark(Biquad::Type::LowPass, 220.0f, 0.7f, fs);
  dsp::Rng roll(175);
  dsp::OnePoleFilter wander(dsp::OnePoleFilter::Mode::LowPass, 7.0f, fs);
  float target = 1.0f;
  int frame = 0;
  canvas.Draw(0.02, 1.85, [&](float t) {
    // A new level is drawn every 2205 frames, 50 ms at 44100 Hz. The 7 Hz low-pass below rounds
    // off these steps, which would otherwise be heard as jumps in loudness.
    if (frame++ % 2205 == 0) target = roll.Range(0.35f, 1.0f);
    // The linear rise and the exponential fall meet at 1 when t is 0.08, so there is no click. At
    // 1.85 s about 4% is left, which the closing fade takes away.
    const float swell = t < 0.08f ? t / 0.08f : std::exp(-(t - 0.08f) / 0.55f);
    return dark.Process(rumble.Next()) * wander.Process(target) * swell * 1.6f;
  });
  EffectVoices::AddTone(canvas, 0.01, Tone{Waveform::Sine, 70, 34, 0.25f, true, 0.01f, 1.3f, 0.55f});
  canvas.AddReverb({1.8f, 1.4f, 3500.0f, 0.02f}, 0.25f);
  canvas.SoftClip(1.6f);
  canvas.FadeOut(0.3);
  return canvas.Take();
}

std::vector<float> SkillSounds::ThunderAttack(float sampleRate) {
  EffectCanvas canvas(0.3, sampleRate);
  // The zap has dropped to a thousandth by 0.22 s and the crackle to nothing by 0.2 s, both inside
  // the 0.3 s canvas.
  Zap(canvas, 0.0, 0.22, 140.0f, 650.0f, 0.8f, 181);
  EffectVoices::AddNoise(
      canvas, 0.0, Noise{NoiseColor::White, Biquad::Type::HighPass, 3000, 0.7f, 0.0003f, 0.03f, 0.7f, 182});
  Crackle(canvas, 0.0, 0.2, 1400.0f, 0.7f, 183);
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 130, 60, 0.015f, true, 0.001f, 0.09f, 0.5f});
  canvas.SoftClip(1.5f);
  return canvas.Take();
}

std::vector<float> SkillSounds::Stop(float sampleRate) {
  EffectCanvas canvas(1.35, sampleRate);
  // Everything slows: a low tone sinking under the freeze.
  EffectVoices::AddTone(canvas, 0.0,
                        Tone{Waveform::Triangle, 420, 110, 0.45f, false, 0.01f, 0.6f, 0.35f, 1200});
  EffectVoices::AddWhoosh(
      canvas, 0.0, 0.9, EffectVoices::Whoosh{7000, 1400, 5.0f, 0.04f, 0.85f, 0.55f, NoiseColor::White, 191});
  const music::Instrument bell = music::Instruments::Bell(1.1f);
  constexpr std::array<int, 5> crystal{88, 95, 92, 99, 104};  // E6 B6 G#6 D#7 G#7
  for (std::size_t i = 0; i < crystal.size(); ++i) {
    // The chimes start at 0.03, 0.075, 0.12, 0.165 and 0.21 s, and each 0.3 s note overlaps the
    // next ones into one shimmer.
    const double at = 0.03 + 0.045 * static_cast<double>(i);
    canvas.AddNote(bell, at, 0.3, crystal[i], 0.9f, 0.45f, 192 + i);
  }
  EffectVoices::AddGrains(canvas, 0.1, 0.6, Grains{14, 6000, 11000, 0.002f, 0.006f, 0.25f, 198});
  canvas.AddReverb({2.0f, 1.2f, 8000.0f, 0.02f}, 0.4f);
  canvas.FadeOut(0.25);
  return canvas.Take();
}

std::vector<float> SkillSounds::FireRandom(float sampleRate) {
  EffectCanvas canvas(1.0, sampleRate);
  constexpr std::array<double, 4> starts{0.0, 0.15, 0.31, 0.5};
  constexpr std::array<float, 4> gains{0.9f, 0.75f, 0.85f, 0.7f};
  dsp::Rng rng(201);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const float from = rng.Range(400.0f, 650.0f);
    // Braced values are evaluated left to right, so each burst draws its base frequency, its sweep
    // factor and then its noise seed. Adding or moving a draw changes the bursts after it. The
    // sweep ends between 1800 Hz (400 * 4.5) and 3900 Hz (650 * 6).
    EffectVoices::AddWhoosh(canvas, starts[i], 0.3,
                            EffectVoices::Whoosh{from, from * rng.Range(4.5f, 6.0f), 1.6f, 0.05f, 0.22f,
                                                 gains[i], NoiseColor::Pink, rng.NextU32()});
    // A low thump follows each whoosh by 0.03 s, scaled by the same gain so that weaker bursts
    // stay weaker as a whole.
    EffectVoices::AddTone(canvas, starts[i] + 0.03,
                          Tone{Waveform::Sine, 190, 85, 0.05f, true, 0.003f, 0.16f, 0.35f * gains[i]});
  }
  EffectVoices::AddGrains(canvas, 0.02, 0.75, Grains{24, 2000, 6000, 0.003f, 0.01f, 0.3f, 202});
  // The last whoosh ends at 0.8 s, which leaves the final 0.2 s of the canvas for the fade.
  canvas.FadeOut(0.2);
  return canvas.Take();
}

}  // namespace Vellmora::content::sfx
