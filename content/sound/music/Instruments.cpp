/*
 * Each factory returns a function that renders one pitched note into a new buffer. Tone settings
 * are captured by value, because the returned function outlives the factory call, and oscillators,
 * filters and envelopes are created per note, so notes share no state. The sustained voices run
 * oscillators through filters and an envelope that is released at the gate frame, while the
 * marimba and bell add up decaying sine partials instead. Several voices are wrapped by AtHalfRate
 * and see half the requested sample rate; all their times and limits must therefore be worked out
 * from the rate in the request they receive.
 */
#include "content/sound/music/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "content/sound/dsp/AdsrEnvelope.h"
#include "content/sound/dsp/FastSine.h"
#include "content/sound/dsp/NoiseSource.h"
#include "content/sound/dsp/OnePoleFilter.h"
#include "content/sound/dsp/Rng.h"
#include "content/sound/dsp/SineResonator.h"
#include "content/sound/dsp/SoftClipper.h"
#include "content/sound/dsp/StateVariableFilter.h"

namespace Vellmora::content::music {

using dsp::AdsrEnvelope;
using dsp::FastSine;
using dsp::Oscillator;
using dsp::StateVariableFilter;
using dsp::Waveform;

namespace {

// Filter cutoffs move at this many samples per update: smooth to the ear, cheap to compute.
constexpr int CONTROL_STEP = 16;

// Never returns zero, so buffers hold at least one sample and the result can be used as a divisor.
std::size_t Frames(float seconds, float sampleRate) {
  return static_cast<std::size_t>(std::max(1.0f, seconds * sampleRate));
}

// Per-sample factor for an exponential fall of 60 dB over `seconds`.
float Decay60(float seconds, float sampleRate) {
  // 60 dB is a factor of 1000 and 6.9077553 is ln(1000), so multiplying by this once per sample
  // for the whole time leaves a thousandth of the level.
  return std::exp(-6.9077553f / std::max(seconds * sampleRate, 1.0f));
}

// Vibrato that fades in after the note has settled, as a player would do it.
// It runs at the control rate: one Ratio() per CONTROL_STEP samples.
class Vibrato {
 public:
  // The sampleRate here is the rate at which Ratio() is called, so callers pass fs / CONTROL_STEP.
  // At 48000 Hz that is 3000 calls a second: a 0.14 s delay lasts 420 calls and the fade-in
  // another 750. Passing the audio rate would make the vibrato start late and run 16 times too
  // slow.
  Vibrato(float rateHz, float depthSemitones, float delaySeconds, float sampleRate)
      : increment_(rateHz / sampleRate),
        depth_(depthSemitones * 0.05776f),  // ln(2)/12: semitones to a ratio exponent
        delay_(Frames(delaySeconds, sampleRate)),
        ramp_(1.0f / Frames(0.25f, sampleRate)) {}
  float Ratio() {
    if (count_ < delay_) {
      ++count_;
      return 1.0f;
    }
    amount_ = std::min(1.0f, amount_ + ramp_);
    phase_ += increment_;
    return 1.0f + depth_ * amount_ * FastSine::Cycles(phase_);
  }

 private:
  double phase_ = 0.0;
  double increment_;
  float depth_;
  std::size_t delay_;
  std::size_t count_ = 0;
  float amount_ = 0.0f;
  float ramp_;
};

// Runs an ADSR for the gate, then releases it; returns the render length.
std::size_t GatedLength(const NoteRequest& n, float releaseSeconds) {
  // Covers the gate plus the tail. The envelope is run by each voice, which calls NoteOff itself
  // when it reaches the gate frame.
  return Frames(n.gateSeconds + releaseSeconds, n.sampleRate);
}

// Renders a dark voice at half the sample rate and brings it back up by
// linear interpolation: voices with nothing above a few kHz lose nothing
// audible and cost half as much, which matters for long pads and chords.
Instrument AtHalfRate(Instrument voice) {
  return [voice = std::move(voice)](const NoteRequest& n) {
    NoteRequest low = n;
    // The voice derives everything from this rate, so durations and pitch stay right while it
    // computes half as many samples. At 48000 Hz it works at 24000 Hz and can hold nothing above
    // 12000 Hz.
    low.sampleRate = n.sampleRate * 0.5f;
    const std::vector<float> half = voice(low);
    std::vector<float> out(half.size() * 2);
    for (std::size_t i = 0; i < half.size(); ++i) {
      // The last sample has no successor and is interpolated towards silence: 0.2, 0.6 becomes
      // 0.2, 0.4, 0.6, 0.3.
      const float next = i + 1 < half.size() ? half[i + 1] : 0.0f;
      out[2 * i] = half[i];
      out[2 * i + 1] = 0.5f * (half[i] + next);
    }
    return out;
  };
}

}  // namespace

Instrument Instruments::Marimba() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    // Lower bars ring longer: 440 Hz gives 0.9 s, 1760 Hz gives 0.45 s, and 110 Hz would give 1.8
    // s but is held at 1.4 s. The frequency must be above zero.
    const float ring = std::clamp(0.9f * std::sqrt(440.0f / n.frequency), 0.25f, 1.4f);
    // A short note is cut off before its full ring: at 440 Hz, a gate of 0.1 s leaves 0.45 s.
    const float length = std::min(ring, n.gateSeconds + 0.35f);
    std::vector<float> out(Frames(length, fs), 0.0f);
    const std::array<float, 3> ratio{1.0f, 3.93f, 9.8f};
    // The upper partials get velocity here and again in the final gain, so they grow with its
    // square and harder strikes sound brighter.
    const std::array<float, 3> amp{1.0f, 0.28f * n.velocity, 0.1f * n.velocity};
    const std::array<float, 3> decay{ring, ring / 5, ring / 12};
    for (std::size_t p = 0; p < 3; ++p) {
      // Drops partials close to or beyond half the sample rate, which would fold back as false
      // pitches. At 48000 Hz the limit is 21600 Hz, so a 2500 Hz note loses its 9.8 partial.
      if (n.frequency * ratio[p] > 0.45f * fs) continue;
      dsp::SineResonator partial(n.frequency * ratio[p], fs);
      const float k = Decay60(decay[p], fs);
      // Four thirds of the 60 dB time is the point where a partial is 80 dB down, and work on it
      // stops there.
      const std::size_t end = std::min(out.size(), Frames(decay[p] * 4.0f / 3.0f, fs));
      float a = amp[p];
      for (std::size_t i = 0; i < end; ++i) {
        out[i] += a * partial.Next();
        a *= k;
      }
    }
    dsp::NoiseSource mallet(dsp::NoiseColor::White, n.seed);
    dsp::OnePoleFilter malletTone(dsp::OnePoleFilter::Mode::LowPass, 2500.0f, fs);
    const std::size_t click = std::min(out.size(), Frames(0.004f, fs));
    for (std::size_t i = 0; i < click; ++i) out[i] += 0.15f * n.velocity * malletTone.Process(mallet.Next());
    const std::size_t attack = Frames(0.0015f, fs);
    const std::size_t fade = Frames(0.03f, fs);
    for (std::size_t i = 0; i < out.size(); ++i) {
      float w = n.velocity;
      if (i < attack) w *= static_cast<float>(i) / attack;
      // Needed because the buffer may end while the bar still rings, which would click. Adding
      // fade to i, rather than subtracting it from the size, avoids unsigned wrap-around if the
      // buffer is shorter than the fade.
      if (i + fade > out.size()) w *= static_cast<float>(out.size() - i) / fade;
      out[i] *= w;
    }
    return out;
  };
}

Instrument Instruments::ElectricPiano() {
  return AtHalfRate([](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(GatedLength(n, 0.35f));
    // With a sustain level of zero, a held note dies away by itself over the decay.
    AdsrEnvelope env(0.003f, 2.8f, 0.0f, 0.3f, fs);
    env.NoteOn();
    const std::size_t gate = Frames(n.gateSeconds, fs);
    const double inc = n.frequency / fs;
    // The modulator runs at the carrier's frequency and phase, so a resonator can supply it.
    dsp::SineResonator modulator(n.frequency, fs);
    float index = 1.6f * n.velocity;
    const float indexDecay = Decay60(0.9f, fs);
    // The limit uses the halved rate: at a 48000 Hz request it is 10800 Hz, so notes above about
    // 830 Hz have no tine. They get a silent resonator at 0 Hz instead.
    const bool hasTine = n.frequency * 13.0f < 0.45f * fs;
    dsp::SineResonator tineOsc(hasTine ? n.frequency * 13.0f : 0.0f, fs);
    float tine = hasTine ? 0.12f * n.velocity : 0.0f;
    const float tineDecay = Decay60(0.08f, fs);
    const std::size_t tineEnd = std::min(out.size(), Frames(0.11f, fs));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == gate) env.NoteOff();
      // The index is in radians and 0.159 is roughly 1/(2 pi), which converts it to the cycles
      // that FastSine takes. At full velocity the peak shift starts at 1.8 radians, or 0.286
      // cycles. The added 0.2 keeps a little colour after the index has decayed.
      const float mod = modulator.Next() * (index + 0.2f) * 0.159f;
      float v = FastSine::Cycles(phase + mod);
      if (i < tineEnd) {
        v += tine * tineOsc.Next();
        tine *= tineDecay;
      }
      phase += inc;
      index *= indexDecay;
      out[i] = v * env.Next() * n.velocity;
    }
    return out;
  });
}

Instrument Instruments::RoundBass() {
  return AtHalfRate([](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(GatedLength(n, 0.08f));
    AdsrEnvelope env(0.004f, 0.9f, 0.55f, 0.07f, fs);
    env.NoteOn();
    Oscillator saw(Waveform::Saw, fs, n.frequency);
    Oscillator sub(Waveform::Sine, fs, n.frequency);
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, 1500.0f, 0.9f, fs);
    const dsp::SoftClipper drive(1.5f);
    const std::size_t gate = Frames(n.gateSeconds, fs);
    float sweep = 1400.0f * n.velocity;
    // The sweep is updated once per CONTROL_STEP samples, so the per-sample factor is raised to
    // that power to keep the fall at 0.45 s.
    const float sweepDecay = std::pow(Decay60(0.45f, fs), static_cast<float>(CONTROL_STEP));
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == gate) env.NoteOff();
      if (i % CONTROL_STEP == 0) {
        // Runs at i = 0 too, so the cutoff given to the constructor is replaced before any sound
        // passes. At full velocity it opens at 1620 Hz and sinks towards 220 Hz.
        filter.SetCutoff(220.0f + sweep);
        sweep *= sweepDecay;
      }
      // The sine skips the filter, so the fundamental stays firm as the saw darkens.
      const float v = 0.55f * filter.Process(saw.Next()) + 0.7f * sub.Next();
      // The envelope comes after the clipper, so the amount of distortion does not thin out as the
      // note fades.
      out[i] = drive.Process(v * 0.8f) * env.Next() * n.velocity;
    }
    return out;
  });
}

Instrument Instruments::DriveBass() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(GatedLength(n, 0.05f));
    AdsrEnvelope env(0.002f, 0.35f, 0.75f, 0.04f, fs);
    env.NoteOn();
    Oscillator saw(Waveform::Saw, fs, n.frequency);
    // The octave below only where it is still bass, not rumble a phone cannot play.
    Oscillator sub(Waveform::Square, fs, n.frequency >= 80.0f ? n.frequency * 0.5f : n.frequency);
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, 2000.0f, 1.4f, fs);
    const dsp::SoftClipper drive(2.2f);
    const std::size_t gate = Frames(n.gateSeconds, fs);
    float sweep = 2600.0f * n.velocity;
    const float sweepDecay = std::pow(Decay60(0.3f, fs), static_cast<float>(CONTROL_STEP));
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == gate) env.NoteOff();
      if (i % CONTROL_STEP == 0) {
        filter.SetCutoff(280.0f + sweep);
        sweep *= sweepDecay;
      }
      // Here the sub is filtered together with the saw, unlike in RoundBass, so the sweep closes
      // over both.
      const float v = filter.Process(saw.Next() + 0.45f * sub.Next());
      out[i] = drive.Process(v * 0.7f) * env.Next() * n.velocity;
    }
    return out;
  };
}

Instrument Instruments::PulseLead(float pulseWidth, float cutoffHz) {
  return [pulseWidth, cutoffHz](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(GatedLength(n, 0.14f));
    AdsrEnvelope env(0.006f, 0.3f, 0.7f, 0.12f, fs);
    env.NoteOn();
    Oscillator main(Waveform::Pulse, fs, n.frequency);
    main.SetPulseWidth(pulseWidth);
    // Tuned about 6 cents sharp, so the two oscillators drift slowly against each other: near 1.5
    // beats a second at 440 Hz.
    Oscillator body(Waveform::Square, fs, n.frequency * 1.0035f);
    Vibrato vibrato(5.5f, 0.3f, 0.14f, fs / CONTROL_STEP);
    // Two poles: a chip lead is bright, but its top harmonics only tire the ear.
    StateVariableFilter tone(StateVariableFilter::Mode::LowPass, cutoffHz, 0.7f, fs);
    const std::size_t gate = Frames(n.gateSeconds, fs);
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == gate) env.NoteOff();
      if (i % CONTROL_STEP == 0) {
        const float ratio = vibrato.Ratio();
        main.SetFrequency(n.frequency * ratio);
        // Both oscillators take the same vibrato ratio, which keeps the detuning between them
        // constant.
        body.SetFrequency(n.frequency * 1.0035f * ratio);
      }
      const float v = tone.Process(0.6f * main.Next() + 0.3f * body.Next());
      out[i] = v * env.Next() * n.velocity;
    }
    return out;
  };
}

Instrument Instruments::SawLead(float cutoffHz) {
  return AtHalfRate([cutoffHz](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(GatedLength(n, 0.16f));
    AdsrEnvelope env(0.01f, 0.5f, 0.75f, 0.15f, fs);
    env.NoteOn();
    // The saws sit about 8 cents below and above the note, so its perceived centre stays in tune.
    // At 440 Hz they beat about four times a second.
    Oscillator a(Waveform::Saw, fs, n.frequency * 0.9954f);
    Oscillator b(Waveform::Saw, fs, n.frequency * 1.0046f);
    // An offset start keeps the two saws from attacking as one doubled wave.
    b.SetPhase(0.37);
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, cutoffHz, 1.1f, fs);
    Vibrato vibrato(5.2f, 0.25f, 0.18f, fs / CONTROL_STEP);
    const std::size_t gate = Frames(n.gateSeconds, fs);
    float sweep = 2400.0f * n.velocity;
    const float sweepDecay = std::pow(Decay60(0.6f, fs), static_cast<float>(CONTROL_STEP));
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == gate) env.NoteOff();
      if (i % CONTROL_STEP == 0) {
        const float ratio = vibrato.Ratio();
        a.SetFrequency(n.frequency * 0.9954f * ratio);
        b.SetFrequency(n.frequency * 1.0046f * ratio);
        // The sweep is added on top of the given cutoff, which is thus the resting value: 1300 Hz
        // opens at 3700 Hz at full velocity.
        filter.SetCutoff(cutoffHz + sweep);
        sweep *= sweepDecay;
      }
      const float v = filter.Process(0.5f * (a.Next() + b.Next()));
      out[i] = v * env.Next() * n.velocity;
    }
    return out;
  });
}

Instrument Instruments::Pluck(Waveform shape, float brightnessHz, float decaySeconds) {
  return [shape, brightnessHz, decaySeconds](const NoteRequest& n) {
    const float fs = n.sampleRate;
    // The envelope has no sustain, so holding past the decay would only render silence. A 1 s gate
    // with a 0.2 s decay gives a 0.26 s buffer.
    const float held = std::min(n.gateSeconds, decaySeconds);
    std::vector<float> out(Frames(held + 0.06f, fs));
    AdsrEnvelope env(0.002f, decaySeconds, 0.0f, 0.05f, fs);
    env.NoteOn();
    Oscillator osc(shape, fs, n.frequency);
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, brightnessHz, 1.0f, fs);
    const std::size_t gate = Frames(held, fs);
    // Velocity opens the filter as well as setting the level. A brightness of 2400 Hz starts the
    // cutoff at 2650 Hz at full velocity and nears 1450 Hz at the softest.
    float sweep = brightnessHz * (0.5f + 0.5f * n.velocity);
    const float sweepDecay = std::pow(Decay60(0.35f, fs), static_cast<float>(CONTROL_STEP));
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == gate) env.NoteOff();
      if (i % CONTROL_STEP == 0) {
        filter.SetCutoff(250.0f + sweep);
        sweep *= sweepDecay;
      }
      out[i] = filter.Process(osc.Next()) * env.Next() * n.velocity;
    }
    return out;
  };
}

Instrument Instruments::Pad(float cutoffHz) {
  return AtHalfRate([cutoffHz](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(GatedLength(n, 0.7f));
    AdsrEnvelope env(0.3f, 1.0f, 0.85f, 0.7f, fs);
    env.NoteOn();
    dsp::Rng rng(n.seed);
    std::array<Oscillator, 3> saws{Oscillator(Waveform::Saw, fs, n.frequency * 0.9948f),
                                   Oscillator(Waveform::Saw, fs, n.frequency),
                                   Oscillator(Waveform::Saw, fs, n.frequency * 1.0052f)};
    // Seeded random phases stop the three saws from starting in line, which would give every note
    // the same hard edge.
    for (Oscillator& s : saws) s.SetPhase(rng.NextFloat());
    dsp::OnePoleFilter lp1(dsp::OnePoleFilter::Mode::LowPass, cutoffHz, fs);
    dsp::OnePoleFilter lp2(dsp::OnePoleFilter::Mode::LowPass, cutoffHz, fs);
    const std::size_t gate = Frames(n.gateSeconds, fs);
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == gate) env.NoteOff();
      const float v = (saws[0].Next() + saws[1].Next() + saws[2].Next()) * 0.33f;
      // Two one-pole filters in series double the slope of one. The cutoff stays fixed, so this
      // voice has no control-rate step.
      out[i] = lp2.Process(lp1.Process(v)) * env.Next() * n.velocity;
    }
    return out;
  });
}

Instrument Instruments::Bell(float decayScale) {
  return [decayScale](const NoteRequest& n) {
    const float fs = n.sampleRate;
    // Higher bells ring shorter: 880 Hz gives 1, 3520 Hz gives 0.5, and 220 Hz is held at 1.5
    // before decayScale is applied.
    const float scale = std::clamp(std::sqrt(880.0f / n.frequency), 0.4f, 1.5f) * decayScale;
    const std::array<float, 4> ratio{1.0f, 2.76f, 5.40f, 8.93f};
    const std::array<float, 4> ring{1.6f, 0.7f, 0.35f, 0.18f};
    std::array<float, 4> amp{1.0f, 0.45f, 0.25f * n.velocity, 0.12f * n.velocity};
    std::array<float, 4> k{};
    std::vector<dsp::SineResonator> partials;
    std::array<std::size_t, 4> life{};
    for (std::size_t p = 0; p < 4; ++p) {
      k[p] = Decay60(ring[p] * scale, fs);
      // Created even for a partial that will not sound, so the index p stays valid across all the
      // arrays.
      partials.emplace_back(n.frequency * ratio[p], fs);
      // A partial above the band, or once 80 dB down, is no longer worth computing.
      life[p] = n.frequency * ratio[p] < 0.45f * fs ? Frames(ring[p] * scale * 4.0f / 3.0f, fs) : 0;
    }
    // The length follows the lowest partial, which rings longest, and ignores the gate.
    std::vector<float> out(Frames(ring[0] * scale, fs), 0.0f);
    for (std::size_t p = 0; p < 4; ++p) {
      const std::size_t end = std::min(life[p], out.size());
      float a = amp[p];
      for (std::size_t i = 0; i < end; ++i) {
        out[i] += a * partials[p].Next();
        a *= k[p];
      }
    }
    const std::size_t attack = Frames(0.001f, fs);
    const std::size_t fade = Frames(0.02f, fs);
    const float level = 0.6f * n.velocity;
    for (std::size_t i = 0; i < out.size(); ++i) {
      float w = level;
      if (i < attack) w *= static_cast<float>(i) / attack;
      // The lowest partial is only about 60 dB down at the end, so the last 20 ms are brought to
      // near zero.
      if (i + fade > out.size()) w *= static_cast<float>(out.size() - i) / fade;
      out[i] *= w;
    }
    return out;
  };
}

Instrument Instruments::Brass() {
  return AtHalfRate([](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(GatedLength(n, 0.18f));
    AdsrEnvelope env(0.04f, 0.6f, 0.8f, 0.15f, fs);
    // A second, slower envelope moves only the filter, so the tone brightens after the loudness
    // has begun to rise.
    AdsrEnvelope bite(0.07f, 0.5f, 0.55f, 0.15f, fs);
    env.NoteOn();
    bite.NoteOn();
    Oscillator a(Waveform::Saw, fs, n.frequency);
    Oscillator b(Waveform::Saw, fs, n.frequency * 1.003f);
    StateVariableFilter filter(StateVariableFilter::Mode::LowPass, 400.0f, 0.8f, fs);
    Vibrato vibrato(5.0f, 0.22f, 0.25f, fs / CONTROL_STEP);
    const dsp::SoftClipper drive(1.3f);
    const std::size_t gate = Frames(n.gateSeconds, fs);
    float biteLevel = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Both envelopes must be released together, or the filter would stay open through the tail.
      if (i == gate) env.NoteOff(), bite.NoteOff();
      // Stepped on every sample although the cutoff reads it only every 16th, since the envelope's
      // times are counted at the rate fs.
      biteLevel = bite.Next();
      if (i % CONTROL_STEP == 0) {
        const float ratio = vibrato.Ratio();
        a.SetFrequency(n.frequency * ratio);
        b.SetFrequency(n.frequency * 1.003f * ratio);
        // Velocity widens the sweep: with the envelope at its peak the cutoff is 2950 Hz at full
        // velocity and 1650 Hz at half.
        filter.SetCutoff(350.0f + 2600.0f * n.velocity * biteLevel);
      }
      const float v = filter.Process(0.5f * (a.Next() + b.Next()));
      out[i] = drive.Process(v) * env.Next() * n.velocity;
    }
    return out;
  });
}

Instrument Instruments::SoftLead() {
  return [](const NoteRequest& n) {
    const float fs = n.sampleRate;
    std::vector<float> out(GatedLength(n, 0.25f));
    AdsrEnvelope env(0.035f, 0.6f, 0.75f, 0.22f, fs);
    env.NoteOn();
    Oscillator tri(Waveform::Triangle, fs, n.frequency);
    Oscillator octave(Waveform::Sine, fs, n.frequency * 2.0f);
    Vibrato vibrato(4.8f, 0.35f, 0.2f, fs / CONTROL_STEP);
    dsp::NoiseSource breath(dsp::NoiseColor::Pink, n.seed);
    dsp::OnePoleFilter tone(dsp::OnePoleFilter::Mode::LowPass, 2800.0f, fs);
    const std::size_t gate = Frames(n.gateSeconds, fs);
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i == gate) env.NoteOff();
      if (i % CONTROL_STEP == 0) {
        const float ratio = vibrato.Ratio();
        tri.SetFrequency(n.frequency * ratio);
        // The sine must follow the same ratio to stay exactly an octave above the triangle.
        octave.SetFrequency(n.frequency * 2.0f * ratio);
      }
      // The breath noise shares the filter and envelope with the tone, so it fades with the note
      // instead of hissing on.
      const float v = tri.Next() + 0.18f * octave.Next() + 0.04f * breath.Next();
      out[i] = tone.Process(v) * env.Next() * n.velocity;
    }
    return out;
  };
}

}  // namespace Vellmora::content::music
