#pragma once

#include "content/sound/music/MusicPiece.h"

namespace Vellmora::content::music {

// The boss dungeon loop: tense and driving, D minor at 140 BPM, a galloping
// bass under staccato strings, a dark pad and a saw lead that climbs in the
// last section.
class BossDungeonTheme {
 public:
  static MusicPiece Compose(float sampleRate);
};

}  // namespace Vellmora::content::music
