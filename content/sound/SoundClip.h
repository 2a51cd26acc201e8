#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vellmora::content {

// One finished sound: 16-bit PCM, interleaved when stereo. The engine's audio
// clip wraps these samples as they are.
struct SoundClip {
  std::string name;  // the clip name the game's sound enumerations use
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;
  double lengthSeconds = 0.0;

  std::size_t FrameCount() const;
  bool operator==(const SoundClip&) const = default;
};

}  // namespace Vellmora::content
