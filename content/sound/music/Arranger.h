#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "content/sound/music/Sequencer.h"

namespace Vellmora::content::music {

// Writing helpers shared by the compositions (4/4, sixteen steps to the bar).
class Arranger {
 public:
  static constexpr double BEATS_PER_BAR = 4.0;
  static constexpr int STEPS_PER_BAR = 16;

  // MIDI numbers of a voicing such as "F#4+A4+D5"; unreadable names are dropped.
  static std::vector<int> Notes(std::string_view voicing);
  // One melody string per bar, starting at `firstBar`. A bar that is not exactly
  // sixteen steps long is reported as an error on the sequencer.
  static void Bars(Sequencer& seq, int part, int firstBar, std::span<const std::string_view> bars,
                   float velocity);
  static void Chord(Sequencer& seq, int part, double beat, double lengthBeats, std::string_view voicing,
                    float velocity);
  // Cycles through `tones` in sixteenth notes for `steps` steps.
  static void Arpeggio(Sequencer& seq, int part, double beat, int steps, std::span<const int> tones,
                       float velocity);
  // The same drum grid in every bar of a range.
  static void GridBars(Sequencer& seq, int part, int firstBar, int barCount, std::string_view grid,
                       float velocity, int midi = 60);
  static double BarBeat(int bar) { return bar * BEATS_PER_BAR; }
};

}  // namespace Vellmora::content::music
