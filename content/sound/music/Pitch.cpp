/*
 * Converts MIDI numbers to hertz: 69 gives 440, 81 gives 880.
 */
#include "content/sound/music/Pitch.h"

#include <cmath>

namespace Vellmora::content::music {

double Pitch::MidiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

}  // namespace Vellmora::content::music
