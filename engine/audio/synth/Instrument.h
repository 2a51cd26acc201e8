#pragma once
#include <cstdint>

#include "engine/audio/synth/BiquadFilter.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/SampleBuffer.h"
#include "engine/audio/synth/Waveform.h"

namespace engine {

// How one voice of the synthesizer sounds: a wave (optionally several detuned
// copies), an envelope, pitch movement, some noise and a filter. Render makes
// one note of it.
//
//   Instrument pluck;
//   pluck.waveform = Waveform::Triangle;
//   pluck.envelope = Envelope::Percussive(0.002f, 0.3f);
//   SampleBuffer note = pluck.Render(NoteSequencer::Frequency(60), 0.25, 44100);
class Instrument {
 public:
  Waveform waveform = Waveform::Sine;
  float pulseWidth = 0.5f;
  Envelope envelope{0.005f, 0.1f, 0.7f, 0.15f};
  float gain = 0.5f;
  int unison = 1;            // detuned copies of the wave
  float detuneCents = 0.0f;  // spread of the copies
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float slideSemitones = 0.0f;  // glide over the sounding note (negative drops)
  float noise = 0.0f;           // white noise mixed in, 0..1 of the level
  bool filtered = false;
  BiquadFilter::Kind filterKind = BiquadFilter::Kind::LowPass;
  float cutoffHz = 4000.0f;
  float cutoffEndHz = -1.0f;  // sweeps towards this by the note's end when positive
  float resonance = 0.707f;
  std::uint32_t seed = 1;

  // One note at frequency held for gateSeconds; the buffer runs to the end of the release.
  SampleBuffer Render(float frequency, double gateSeconds, int sampleRate, float velocity = 1.0f) const;
};

}  // namespace engine
