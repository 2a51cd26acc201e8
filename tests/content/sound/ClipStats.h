#pragma once
#include <cstddef>
#include <vector>

#include "content/sound/SoundClip.h"

namespace sound_test {

// Measurements on finished clips, in full-scale units (1.0 = int16 full scale).
class ClipStats {
 public:
  explicit ClipStats(const Vellmora::content::SoundClip& clip);

  std::size_t Frames() const { return frames_; }
  double Sample(std::size_t frame, int channel) const;
  // Circular: frame indices wrap, as when the clip loops.
  double Wrapped(long frame, int channel) const;
  double Peak() const;
  double Mean(int channel) const;
  double Rms(std::size_t first, std::size_t count, int channel) const;
  // Largest |x[i+1] - x[i]| for i in [centre - half, centre + half), wrapping.
  double MaxStep(long centre, long half, int channel) const;
  // Energy of the second difference over the same window: broadband clicks show up here.
  double HighFrequencyEnergy(long centre, long half, int channel) const;
  // Sign changes per second over a range (rises with pitch).
  double ZeroCrossingRate(std::size_t first, std::size_t count, int channel) const;

 private:
  const Vellmora::content::SoundClip& clip_;
  std::size_t frames_;
};

}  // namespace sound_test
