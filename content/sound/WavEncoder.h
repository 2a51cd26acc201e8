#pragma once
#include <cstdint>
#include <vector>

#include "content/sound/SoundClip.h"

namespace Vellmora::content {

// A clip as the bytes of a 16-bit PCM RIFF/WAVE file, for audio back ends that
// load from memory and for inspecting the sound set outside the game.
class WavEncoder {
 public:
  static std::vector<std::uint8_t> Encode(const SoundClip& clip);
};

}  // namespace Vellmora::content
