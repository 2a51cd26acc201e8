/*
 * Turns short text patterns and note lists into timed notes on a Sequencer that the caller owns.
 * Bar numbers become beats through BarBeat, with bar 0 at beat 0, and the part number is passed
 * straight through. Text problems do not stop a composition: Bars and Chord count an error on the
 * sequencer and carry on.
 */
#include "content/sound/music/Arranger.h"

#include <cmath>

#include "content/sound/music/Pitch.h"

namespace Vellmora::content::music {

std::vector<int> Arranger::Notes(std::string_view voicing) {
  std::vector<int> notes;
  while (!voicing.empty()) {
    const std::size_t plus = voicing.find('+');
    const int midi = Pitch::FromName(voicing.substr(0, plus));
    if (midi != Pitch::INVALID) notes.push_back(midi);
    // The last name has no plus after it, so the rest becomes empty and ends the loop.
    voicing = plus == std::string_view::npos ? std::string_view{} : voicing.substr(plus + 1);
  }
  return notes;
}

void Arranger::Bars(Sequencer& seq, int part, int firstBar, std::span<const std::string_view> bars,
                    float velocity) {
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double length = seq.AddMelody(part, BarBeat(firstBar + static_cast<int>(i)), bars[i], velocity);
    // AddMelody has already run by now, so a bad bar is counted but not taken back.
    if (std::fabs(length - BEATS_PER_BAR) > 1e-9) seq.CountError();
  }
}

void Arranger::Chord(Sequencer& seq, int part, double beat, double lengthBeats, std::string_view voicing,
                     float velocity) {
  const std::vector<int> notes = Notes(voicing);
  // Counts only a voicing with no readable name at all; one lost name among several just thins the
  // chord.
  if (notes.empty()) seq.CountError();
  for (int midi : notes) seq.AddNote(part, beat, lengthBeats, midi, velocity);
}

void Arranger::Arpeggio(Sequencer& seq, int part, double beat, int steps, std::span<const int> tones,
                        float velocity) {
  // Guards the modulo below, which would otherwise divide by zero.
  if (tones.empty()) return;
  for (int s = 0; s < steps; ++s) {
    // Lean on the beat so the line pulses rather than ticks.
    const float accent = s % 4 == 0 ? 1.0f : 0.78f;
    seq.AddNote(part, beat + s * 0.25, 0.25, tones[static_cast<std::size_t>(s) % tones.size()],
                velocity * accent);
  }
}

void Arranger::GridBars(Sequencer& seq, int part, int firstBar, int barCount, std::string_view grid,
                        float velocity, int midi) {
  for (int bar = firstBar; bar < firstBar + barCount; ++bar) {
    seq.AddDrumGrid(part, BarBeat(bar), grid, velocity, midi);
  }
}

}  // namespace Vellmora::content::music
