#pragma once

#include "content/sound/dsp/FeedbackDelay.h"
#include "content/sound/dsp/Reverb.h"
#include "content/sound/music/Sequencer.h"

namespace Vellmora::content::music {

// A composed piece and the room it plays in, ready to be rendered.
struct MusicPiece {
  Sequencer sequencer;
  double lengthBeats = 0.0;
  bool loop = true;
  // Ring-out rendered past the last beat; for a loop it is wrapped onto the start.
  double tailSeconds = 3.0;
  dsp::Reverb::Settings reverb;
  float reverbReturn = 1.0f;
  dsp::FeedbackDelay::Settings delay;
  float delayReturn = 1.0f;
};

}  // namespace Vellmora::content::music
