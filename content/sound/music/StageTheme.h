#pragma once

#include "content/sound/music/MusicPiece.h"

namespace Vellmora::content::music {

// The stage loop: upbeat and energetic, D major at 150 BPM, twenty-four bars
// (verse, a lighter half-time bridge, and a chorus with arpeggios).
class StageTheme {
 public:
  static MusicPiece Compose(float sampleRate);
};

}  // namespace Vellmora::content::music
