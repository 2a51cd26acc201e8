#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "content/sound/SoundClip.h"
#include "content/sound/dsp/StereoBuffer.h"
#include "content/sound/music/MusicPiece.h"

namespace Vellmora::content::music {

// Renders a piece through its reverb and echo. A loop's ring-out is folded
// onto its start, so its last frame runs into its first as on a second pass.
class MusicRenderer {
 public:
  // The mix before mastering: one loop period for loops, the whole ring-out otherwise.
  static dsp::StereoBuffer RenderMix(const MusicPiece& piece);
  static SoundClip Render(std::string name, const MusicPiece& piece);

 private:
  using Effect = std::function<void(std::span<float> input, dsp::StereoBuffer& output)>;
  // Runs a send effect at half the sample rate and adds its output to `mix`.
  // Reverb and echo tails are dark anyway, and this halves their cost.
  static void AddAtHalfRate(std::vector<float>& send, dsp::StereoBuffer& mix, const Effect& effect);
  static void FadeTail(dsp::StereoBuffer& mix, std::size_t fadeFrames);
};

}  // namespace Vellmora::content::music
