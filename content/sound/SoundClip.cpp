/*
 * Counts a clip's frames, giving 0 when channels is not positive.
 */
#include "content/sound/SoundClip.h"

namespace Vellmora::content {

std::size_t SoundClip::FrameCount() const {
  return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

}  // namespace Vellmora::content
