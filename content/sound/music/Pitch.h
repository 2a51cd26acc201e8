#pragma once
#include <string_view>

namespace Vellmora::content::music {

// Note names and MIDI numbers: "C4" is 60 (middle C), "A4" is 69 (440 Hz);
// '#' sharpens and 'b' flattens, octaves from -1 to 9.
class Pitch {
 public:
  static constexpr int INVALID = -1;

  static double MidiToHz(double midi);

  // MIDI number of a note name, or INVALID.
  static constexpr int FromName(std::string_view name) {
    if (name.size() < 2) return INVALID;
    constexpr int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    const char letter = name[0] >= 'a' && name[0] <= 'g' ? static_cast<char>(name[0] - 32) : name[0];
    if (letter < 'A' || letter > 'G') return INVALID;
    int semitone = steps[letter - 'A'];
    std::size_t pos = 1;
    while (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
      semitone += name[pos] == '#' ? 1 : -1;
      ++pos;
    }
    bool negative = false;
    if (pos < name.size() && name[pos] == '-') negative = true, ++pos;
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9') return INVALID;
    const int octave = (name[pos] - '0') * (negative ? -1 : 1);
    const int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : INVALID;
  }
};

}  // namespace Vellmora::content::music
