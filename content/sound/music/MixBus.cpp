/*
 * Adds a mono voice into the stereo mix and the two mono sends, clipped to the length of the bus.
 */
#include "content/sound/music/MixBus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sound/dsp/VectorOps.h"

namespace Vellmora::content::music {

MixBus::MixBus(std::size_t frames) : dry(frames), reverbSend(frames, 0.0f), delaySend(frames, 0.0f) {}

// Mixing is most of a render's memory traffic, so it goes through the vector loops.
void MixBus::Mix(std::span<const float> voice, long offset, float gain, float pan, float reverb,
                 float delay) {
  // Pan -1 to 1 becomes an angle from 0 to 90 degrees. The root-two factor gives both sides the
  // plain gain at the centre, and a hard-panned side 1.41 times it.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  const float gl = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
  const float gr = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
  const float gv = gain * reverb;
  const float gd = gain * delay;
  // A voice at offset -100 starts from its sample 100, and one that runs past the end is cut
  // there.
  const long first = std::max(0L, -offset);
  const long last = std::min(static_cast<long>(voice.size()), static_cast<long>(Frames()) - offset);
  if (last <= first) return;
  const auto count = static_cast<std::size_t>(last - first);
  const float* in = voice.data() + first;
  const auto start = static_cast<std::size_t>(offset + first);
  float* left = dry.Left().data() + start;
  float* right = dry.Right().data() + start;
  float* rev = reverbSend.data() + start;
  float* del = delaySend.data() + start;
  dsp::VectorOps::MultiplyAddPair(left, right, in, gl, gr, count);
  // Sends take the gain but not the pan.
  if (gv > 0.0f) dsp::VectorOps::MultiplyAdd(rev, in, gv, count);
  if (gd > 0.0f) dsp::VectorOps::MultiplyAdd(del, in, gd, count);
}

}  // namespace Vellmora::content::music
