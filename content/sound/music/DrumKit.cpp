/*
 * Each factory returns a function that synthesizes one drum hit into a new buffer, at the sample
 * rate and velocity of the note request. The hits are built from seeded noise, from pitched tones,
 * or from both, with every layer given its own exponential decay. Most of the noise-based drums
 * start from NoiseHit, whose result already carries the velocity, and then reshape it or add
 * tones. Oscillators, filters and amplitudes are created inside the call, so no state passes from
 * one hit to the next.
 */
#include "content/sound/music/DrumKit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/sound/dsp/Biquad.h"
#include "content/sound/dsp/FastSine.h"
#include "content/sound/dsp/NoiseSource.h"
#include "content/sound/dsp/OnePoleFilter.h"
#include "content/sound/dsp/Oscillator.h"
#include "content/sound/dsp/PitchSweep.h"
#include "content/sound/dsp/SineResonator.h"
#include "content/sound/dsp/SoftClipper.h"

namespace Vellmora::content::music {

using dsp::Biquad;
using dsp::NoiseColor;
using dsp::NoiseSource;

namespace {

// At least one frame, so buffers are never empty and the attack ramps never divide by zero.
std::size_t Frames(float seconds, float sampleRate) {
  return static_cast<std::size_t>(std::max(1.0f, seconds * sampleRate));
}

// Per-sample factor that reaches a thousandth of the starting level after the given time;
// 6.9077553 is ln(1000). For 0.42 s at 48000 Hz it is applied 20160 times to fall by 60 dB.
float Decay60(float seconds, float sampleRate) {
  return std::exp(-6.9077553f / std::max(seconds * sampleRate, 1.0f));
}

// Filtered noise hit with an instant attack and a 60 dB decay.
std::vector<float> NoiseHit(const NoteRequest& n, float decaySeconds, Biquad first, Biquad second,
                            float secondMix) {
  std::vector<float> out(Frames(decaySeconds, n.sampleRate));
  NoiseSource noise(NoiseColor::White, n.seed);
  const float k = Decay60(decaySeconds, n.sampleRate);
  float amp = n.velocity;
  for (float& v : out) {
    const float x = noise.Next();
    // Both filters hear the same noise sample side by side, not one after the other, and secondMix
    // sets how much of the second is added to the first.
    v = (first.Process(x) + secondMix * second.Process(x)) * amp;
    amp *= k;
  }
  return out;
}

}  // namespace

Instrument DrumKit::Kick() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(Frames(0.42f, fs));
    auto sweep = dsp::PitchSweep::Drop(165.0f, 47.0f, 0.032f, fs);
    NoiseSource click(NoiseColor::White, n.seed);
    dsp::OnePoleFilter clickTone(dsp::OnePoleFilter::Mode::HighPass, 2500.0f, fs);
    const dsp::SoftClipper drive(1.6f);
    const float k = Decay60(0.42f, fs);
    const float clickK = Decay60(0.006f, fs);
    // The body starts at full level whatever the velocity, so the clipper shapes soft and hard
    // hits alike; velocity scales its output afterwards.
    float amp = 1.0f, clickAmp = 0.35f * n.velocity;
    double phase = 0.0;
    for (float& v : out) {
      // Adding frequency over sample rate accumulates cycles, which keeps the wave continuous
      // while the pitch falls.
      phase += sweep.Next() / fs;
      const float body = dsp::FastSine::Cycles(phase) * amp;
      v = drive.Process(body) * n.velocity + clickAmp * clickTone.Process(click.Next());
      amp *= k;
      clickAmp *= clickK;
    }
    return out;
  };
}

Instrument DrumKit::Snare() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out = NoiseHit(n, 0.24f, Biquad(Biquad::Type::HighPass, 1400.0f, 0.7f, fs),
                                      Biquad(Biquad::Type::BandPass, 5200.0f, 0.9f, fs), 0.6f);
    dsp::Oscillator tone(dsp::Waveform::Triangle, fs, 185.0f);
    dsp::Oscillator ring(dsp::Waveform::Sine, fs, 330.0f);
    const float k = Decay60(0.12f, fs);
    float amp = 0.7f * n.velocity;
    for (float& v : out) {
      // The noise in v is already scaled by velocity, so only the tonal layer gets it here through
      // amp. That layer decays in half the time of the noise, 0.12 s against 0.24 s.
      v = 0.75f * v + amp * (0.7f * tone.Next() + 0.4f * ring.Next());
      amp *= k;
    }
    return out;
  };
}

Instrument DrumKit::ClosedHat() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    return NoiseHit(n, 0.07f, Biquad(Biquad::Type::HighPass, 7500.0f, 0.7f, fs),
                    Biquad(Biquad::Type::BandPass, 10500.0f, 1.2f, fs), 0.8f);
  };
}

Instrument DrumKit::OpenHat() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    // Same construction as the closed hat, but with six times the decay and slightly lower filter
    // bands.
    return NoiseHit(n, 0.42f, Biquad(Biquad::Type::HighPass, 7000.0f, 0.7f, fs),
                    Biquad(Biquad::Type::BandPass, 9500.0f, 1.0f, fs), 0.8f);
  };
}

Instrument DrumKit::Tom() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(Frames(0.45f, fs));
    // Starts at 1.6 times the note's pitch and settles on it: a 100 Hz note begins at 160 Hz.
    auto sweep = dsp::PitchSweep::Drop(n.frequency * 1.6f, n.frequency, 0.045f, fs);
    NoiseSource skin(NoiseColor::White, n.seed);
    dsp::OnePoleFilter skinTone(dsp::OnePoleFilter::Mode::LowPass, 3000.0f, fs);
    const float k = Decay60(0.45f, fs);
    const float skinK = Decay60(0.05f, fs);
    float amp = n.velocity, skinAmp = 0.3f * n.velocity;
    double phase = 0.0;
    for (float& v : out) {
      phase += sweep.Next() / fs;
      v = amp * dsp::FastSine::Cycles(phase) + skinAmp * skinTone.Process(skin.Next());
      amp *= k;
      skinAmp *= skinK;
    }
    return out;
  };
}

Instrument DrumKit::Crash() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out = NoiseHit(n, 1.9f, Biquad(Biquad::Type::HighPass, 4200.0f, 0.6f, fs),
                                      Biquad(Biquad::Type::BandPass, 6800.0f, 0.8f, fs), 0.7f);
    // A few inharmonic partials give the wash a metallic ring.
    std::array<dsp::SineResonator, 4> ring{dsp::SineResonator(3127.0, fs), dsp::SineResonator(4211.0, fs),
                                           dsp::SineResonator(5407.0, fs), dsp::SineResonator(6863.0, fs)};
    const float k = Decay60(1.2f, fs);
    float amp = 0.05f * n.velocity;
    for (float& v : out) {
      // The four partials together peak at no more than 0.2 of the velocity, and fade sooner than
      // the noise.
      v = 0.8f * v + amp * (ring[0].Next() + ring[1].Next() + ring[2].Next() + ring[3].Next());
      amp *= k;
    }
    const std::size_t attack = Frames(0.002f, fs);
    // Ramps up from zero to soften the instant start of NoiseHit. No size check is needed, as the
    // 1.9 s buffer is never shorter than the 2 ms ramp.
    for (std::size_t i = 0; i < attack; ++i) out[i] *= static_cast<float>(i) / attack;
    return out;
  };
}

Instrument DrumKit::Shaker() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out = NoiseHit(n, 0.09f, Biquad(Biquad::Type::BandPass, 6500.0f, 1.1f, fs),
                                      Biquad(Biquad::Type::HighPass, 9000.0f, 0.7f, fs), 0.5f);
    // A longer ramp than the crash has, 8 ms out of 90, so the sound swells in rather than
    // striking.
    const std::size_t attack = Frames(0.008f, fs);
    for (std::size_t i = 0; i < attack && i < out.size(); ++i) out[i] *= static_cast<float>(i) / attack;
    return out;
  };
}

Instrument DrumKit::Clap() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out = NoiseHit(n, 0.22f, Biquad(Biquad::Type::BandPass, 1500.0f, 1.1f, fs),
                                      Biquad(Biquad::Type::HighPass, 3000.0f, 0.7f, fs), 0.35f);
    // Three quick bursts before the tail: several hands, not one.
    const std::size_t gap = Frames(0.011f, fs);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Each burst falls from 1.6 towards zero, then jumps back. With a gap of 528 frames, the
      // gain is 1.6 at frame 0, 0.8 at 264 and 1.6 again at 528. From frame 1584 on, the plain
      // noise decay is left as the tail.
      if (i < 3 * gap) out[i] *= 1.6f * (1.0f - static_cast<float>(i % gap) / gap);
    }
    return out;
  };
}

Instrument DrumKit::Rim() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(Frames(0.08f, fs));
    NoiseSource noise(NoiseColor::White, n.seed);
    Biquad body(Biquad::Type::BandPass, 1700.0f, 3.0f, fs);
    // Decays faster than the buffer runs: after 0.08 s the level is about 96 dB down, so the end
    // needs no fade.
    const float k = Decay60(0.05f, fs);
    float amp = n.velocity;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / fs;
      // The pitches are fixed, so the phase in cycles comes straight from time and needs no
      // accumulator.
      const float tone = 0.6f * dsp::FastSine::Cycles(t * 820.0) + 0.4f * dsp::FastSine::Cycles(t * 1630.0);
      out[i] = amp * (tone + 1.5f * body.Process(noise.Next()));
      amp *= k;
    }
    return out;
  };
}

}  // namespace Vellmora::content::music
