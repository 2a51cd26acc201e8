/*
 * Renders one note: for each sample it sums the oscillator copies, mixes in noise, filters the
 * result and shapes it with the envelope. The envelope's length sets the buffer's size, so the
 * release fits inside.
 */
#include "engine/audio/synth/Instrument.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/NoiseGenerator.h"
#include "engine/audio/synth/Oscillator.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717959f;
// Turns a pitch offset into a frequency factor: 1200 cents give 2, an octave.
float Cents(float cents) { return std::pow(2.0f, cents / 1200.0f); }
}  // namespace

SampleBuffer Instrument::Render(float frequency, double gateSeconds, int sampleRate, float velocity) const {
  SampleBuffer out = SampleBuffer::Seconds(sampleRate, envelope.Length(gateSeconds));
  const std::size_t n = out.size();
  if (n == 0) return out;
  const int copies = std::clamp(unison, 1, 8);
  std::vector<Oscillator> oscs;
  oscs.reserve(static_cast<std::size_t>(copies));
  for (int i = 0; i < copies; ++i) {
    Oscillator& o = oscs.emplace_back(waveform, sampleRate, seed + static_cast<std::uint32_t>(i) * 7919u);
    o.set_pulseWidth(pulseWidth);
    // Four copies are reset with 0, 0.25, 0.5 and 0.75, so they do not start alike.
    o.Reset(static_cast<float>(i) / static_cast<float>(copies));
  }
  NoiseGenerator hiss(NoiseGenerator::Kind::White, seed * 31u + 7u);
  BiquadFilter filter(filterKind, cutoffHz, resonance, sampleRate);
  const float rate = static_cast<float>(sampleRate);
  // Four copies are scaled by a half. The noise below is multiplied by the same root, so its level
  // does not depend on unison.
  const float level = gain * velocity / std::sqrt(static_cast<float>(copies));
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float progress = static_cast<float>(i) / static_cast<float>(n);
    float hz = frequency * std::pow(2.0f, slideSemitones * progress / 12.0f);
    if (vibratoHz > 0.0f) hz *= Cents(vibratoCents * std::sin(kTwoPi * vibratoHz * t));
    float v = 0.0f;
    for (int c = 0; c < copies; ++c) {
      // Runs from -0.5 to 0.5: three copies with 20 cents of detune sit at -10, 0 and 10.
      const float spread =
          copies > 1 ? (static_cast<float>(c) / static_cast<float>(copies - 1) - 0.5f) : 0.0f;
      Oscillator& o = oscs[static_cast<std::size_t>(c)];
      o.set_frequency(hz * Cents(detuneCents * spread));
      v += o.Next();
    }
    if (noise > 0.0f) v = v * (1.0f - noise) + hiss.Next() * noise * std::sqrt(static_cast<float>(copies));
    if (filtered) {
      // Updates every 32 samples to save work. The sweep is geometric: from 8000 to 500 Hz it
      // passes 2000 halfway.
      if (cutoffEndHz > 0.0f && (i & 31u) == 0) {
        filter.set_cutoff(cutoffHz * std::pow(cutoffEndHz / cutoffHz, progress));
      }
      v = filter.Process(v);
    }
    out[i] = v * level * envelope.At(t, gateSeconds);
  }
  return out;
}

}  // namespace engine
