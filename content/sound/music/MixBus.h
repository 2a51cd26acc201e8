#pragma once
#include <span>
#include <vector>

#include "content/sound/dsp/StereoBuffer.h"

namespace Vellmora::content::music {

// The dry mix and the two effect sends that a piece is rendered into. The
// sends are mono: the reverb and the echo take a mono input and spread it.
class MixBus {
 public:
  explicit MixBus(std::size_t frames);

  std::size_t Frames() const { return dry.Frames(); }
  void Mix(std::span<const float> voice, long offset, float gain, float pan, float reverbSend,
           float delaySend);

  dsp::StereoBuffer dry;
  std::vector<float> reverbSend;
  std::vector<float> delaySend;
};

}  // namespace Vellmora::content::music
