#pragma once

#include "content/sound/dsp/Oscillator.h"
#include "content/sound/music/NoteRequest.h"

namespace Vellmora::content::music {

// The melodic voices of the music and jingles. Each factory returns an
// instrument function; parameters pick a colour within the family. The darker
// voices (keys, round bass, saw lead, pad, brass) render at half rate.
class Instruments {
 public:
  // Wooden mallet: sine with two inharmonic partials, rings independent of the gate.
  static Instrument Marimba();
  // Two-operator FM keys, warm and slightly bell-like on loud notes.
  static Instrument ElectricPiano();
  // Soft plucked bass with a sine underneath.
  static Instrument RoundBass();
  // Saw bass with a snappy filter and some drive, for driving lines.
  static Instrument DriveBass();
  // Chip-style pulse lead with delayed vibrato.
  static Instrument PulseLead(float pulseWidth, float cutoffHz);
  // Two detuned saws through a filter, for darker leads.
  static Instrument SawLead(float cutoffHz);
  // Short decaying note with a closing filter: arpeggios, stabs, staccato strings.
  static Instrument Pluck(dsp::Waveform shape, float brightnessHz, float decaySeconds);
  // Slow detuned saw pad.
  static Instrument Pad(float cutoffHz);
  // Glockenspiel-like bell with inharmonic partials.
  static Instrument Bell(float decayScale = 1.0f);
  // Swelling brass: the filter opens with the attack.
  static Instrument Brass();
  // Breathy triangle lead with vibrato, for sad or gentle tunes.
  static Instrument SoftLead();
};

}  // namespace Vellmora::content::music
