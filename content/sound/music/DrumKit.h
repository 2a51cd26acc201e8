#pragma once

#include "content/sound/music/NoteRequest.h"

namespace Vellmora::content::music {

// Synthesized drums. They ignore the gate; velocity sets level and a little
// brightness. Only the tom takes its pitch from the note.
class DrumKit {
 public:
  static Instrument Kick();
  static Instrument Snare();
  static Instrument ClosedHat();
  static Instrument OpenHat();
  static Instrument Tom();
  static Instrument Crash();
  static Instrument Shaker();
  static Instrument Clap();
  static Instrument Rim();
};

}  // namespace Vellmora::content::music
