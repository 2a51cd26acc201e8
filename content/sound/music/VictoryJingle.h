#pragma once

#include "content/sound/music/MusicPiece.h"

namespace Vellmora::content::music {

// Stage clear: a bright fanfare in C, about two and a half seconds.
class VictoryJingle {
 public:
  static MusicPiece Compose(float sampleRate);
};

}  // namespace Vellmora::content::music
