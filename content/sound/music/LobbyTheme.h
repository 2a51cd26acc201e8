#pragma once

#include "content/sound/music/MusicPiece.h"

namespace Vellmora::content::music {

// The lobby's loop: relaxed and cheerful, C major at 100 BPM, sixteen bars of
// marimba tune over electric piano, round bass and brushed-sounding drums.
class LobbyTheme {
 public:
  static MusicPiece Compose(float sampleRate);
};

}  // namespace Vellmora::content::music
