#pragma once

#include "content/sound/music/MusicPiece.h"

namespace Vellmora::content::music {

// Stage failed: a short, gently sad descent in A minor that sinks at the end.
class DefeatJingle {
 public:
  static MusicPiece Compose(float sampleRate);
};

}  // namespace Vellmora::content::music
