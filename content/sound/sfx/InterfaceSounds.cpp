/*
 * Renders the short cues of the interface. The merge sounds step through a table of MIDI notes and
 * play each through Blip, which pairs a filtered square with a sine an octave above. The button is
 * built from plain tones and a noise tick, and the skill cue adds rendered instruments and reverb.
 */
#include "content/sound/sfx/InterfaceSounds.h"

#include <array>

#include "content/sound/music/Instruments.h"
#include "content/sound/music/Pitch.h"
#include "content/sound/sfx/EffectVoices.h"

namespace Vellmora::content::sfx {

using Tone = EffectVoices::Tone;
using Noise = EffectVoices::Noise;
using dsp::Biquad;
using dsp::NoiseColor;
using dsp::Waveform;

namespace {

float Hz(int midi) { return static_cast<float>(music::Pitch::MidiToHz(midi)); }

// One chip blip that bends a little in the direction of the run.
void Blip(EffectCanvas& canvas, double at, int midi, float bendSemitones, float decay, float gain) {
  const float from = Hz(midi);
  // Calls MidiToHz directly because Hz takes an int and would drop the fraction: 72 bent by 0.7
  // has to stay 72.7.
  const float to = static_cast<float>(music::Pitch::MidiToHz(midi + bendSemitones));
  EffectVoices::AddTone(canvas, at,
                        Tone{Waveform::Square, from, to, 0.04f, false, 0.002f, decay, gain, 3600});
  // The octave layer decays in 60% of the time, so the blip starts bright and then mellows.
  EffectVoices::AddTone(
      canvas, at, Tone{Waveform::Sine, from * 2, to * 2, 0.04f, false, 0.002f, decay * 0.6f, gain * 0.35f});
}

}  // namespace

std::vector<float> InterfaceSounds::Button(float sampleRate) {
  EffectCanvas canvas(0.075, sampleRate);
  // A rounded pop that bends upwards, with a light tick on top.
  EffectVoices::AddTone(canvas, 0.0, Tone{Waveform::Sine, 520, 900, 0.022f, false, 0.0008f, 0.065f, 1.0f});
  EffectVoices::AddTone(canvas, 0.0,
                        Tone{Waveform::Triangle, 1040, 1500, 0.02f, false, 0.0008f, 0.03f, 0.25f, 3000});
  EffectVoices::AddNoise(
      canvas, 0.0, Noise{NoiseColor::White, Biquad::Type::BandPass, 3500, 1.0f, 0.0003f, 0.004f, 0.3f, 61});
  return canvas.Take();
}

std::vector<float> InterfaceSounds::MergeValueUp(float sampleRate) {
  EffectCanvas canvas(0.42, sampleRate);
  constexpr std::array<int, 4> notes{72, 76, 79, 84};  // C5 E5 G5 C6
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    // Blips start 0.06 s apart but decay over 0.09 s, so neighbours overlap slightly. The last
    // starts at 0.18 s with a longer decay, and the canvas ends when it is nearly 50 dB down.
    Blip(canvas, 0.06 * static_cast<double>(i), notes[i], 0.7f, last ? 0.3f : 0.09f, last ? 0.9f : 0.7f);
  }
  // Starts together with the fourth blip, at 3 x 0.06 s.
  EffectVoices::AddSparkle(canvas, 0.18, 0.12, 4, 3500, 6500, 0.12f, 62);
  return canvas.Take();
}

std::vector<float> InterfaceSounds::MergeValueDown(float sampleRate) {
  EffectCanvas canvas(0.5, sampleRate);
  constexpr std::array<int, 4> notes{79, 75, 72, 67};  // G5 Eb5 C5 G4
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    // The negative bend makes each blip sag in the direction of the run. The last one starts at
    // 0.21 s.
    Blip(canvas, 0.07 * static_cast<double>(i), notes[i], -0.8f, last ? 0.34f : 0.1f, 0.75f);
  }
  return canvas.Take();
}

std::vector<float> InterfaceSounds::ReadyToFireSkill(float sampleRate) {
  EffectCanvas canvas(0.75, sampleRate);
  // The riser peaks at 0.18 s, just after the first bell at 0.17 s, so the sweep seems to burst
  // into the note.
  EffectVoices::AddWhoosh(canvas, 0.0, 0.2,
                          EffectVoices::Whoosh{1200, 7000, 2.5f, 0.18f, 0.03f, 0.45f, NoiseColor::White, 63});
  const music::Instrument bell = music::Instruments::Bell(0.5f);
  const music::Instrument pluck = music::Instruments::Pluck(Waveform::Square, 5000.0f, 0.25f);
  canvas.AddNote(bell, 0.17, 0.1, 81, 0.9f, 0.8f, 64);  // A5
  // The pluck doubles the bell at the same pitch and a much lower gain, which adds edge to the
  // attack.
  canvas.AddNote(pluck, 0.17, 0.08, 81, 0.8f, 0.25f, 65);
  canvas.AddNote(bell, 0.26, 0.3, 88, 1.0f, 0.9f, 66);  // E6
  canvas.AddNote(pluck, 0.26, 0.12, 88, 0.8f, 0.25f, 67);
  EffectVoices::AddSparkle(canvas, 0.26, 0.25, 5, 4000, 8000, 0.12f, 68);
  // Comes last so that the riser, notes and sparkle share one room.
  canvas.AddReverb({0.9f, 0.8f, 6000.0f, 0.01f}, 0.25f);
  return canvas.Take();
}

}  // namespace Vellmora::content::sfx
