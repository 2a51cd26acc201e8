/*
 * Converts a clip's interleaved 16-bit samples to doubles and derives level, offset, click and
 * pitch figures from them. Sample does the conversion for one frame and channel, Wrapped folds an
 * out-of-range frame index back onto it, and the per-channel measures read through these two. Peak
 * instead scans the raw array across channels. The clip is held by reference and its frame count
 * is taken once, so the clip must outlive the object and keep its length.
 */
#include "tests/content/sound/ClipStats.h"

#include <algorithm>
#include <cmath>

namespace sound_test {

ClipStats::ClipStats(const Vellmora::content::SoundClip& clip) : clip_(clip), frames_(clip.FrameCount()) {}

double ClipStats::Sample(std::size_t frame, int channel) const {
  // Frame 3, channel 1 of a stereo clip is index 7. Neither index is checked here.
  return clip_.samples[frame * static_cast<std::size_t>(clip_.channels) + static_cast<std::size_t>(channel)] /
         32768.0;
}

double ClipStats::Wrapped(long frame, int channel) const {
  const long n = static_cast<long>(frames_);
  // The second modulo handles negative frames: with n = 10, frame -1 gives -1, then 9, then 9. The
  // clip needs at least one frame.
  return Sample(static_cast<std::size_t>(((frame % n) + n) % n), channel);
}

double ClipStats::Peak() const {
  double peak = 0.0;
  for (std::int16_t s : clip_.samples) peak = std::max(peak, std::fabs(s / 32768.0));
  return peak;
}

double ClipStats::Mean(int channel) const {
  double sum = 0.0;
  for (std::size_t i = 0; i < frames_; ++i) sum += Sample(i, channel);
  return frames_ > 0 ? sum / static_cast<double>(frames_) : 0.0;
}

double ClipStats::Rms(std::size_t first, std::size_t count, int channel) const {
  double sum = 0.0;
  const std::size_t end = std::min(frames_, first + count);
  for (std::size_t i = first; i < end; ++i) sum += Sample(i, channel) * Sample(i, channel);
  return end > first ? std::sqrt(sum / static_cast<double>(end - first)) : 0.0;
}

double ClipStats::MaxStep(long centre, long half, int channel) const {
  double step = 0.0;
  // With centre 0 and half 64 the pairs run from (-64, -63) to (63, 64), so the join of a loop is
  // inside the window.
  for (long i = centre - half; i < centre + half; ++i) {
    step = std::max(step, std::fabs(Wrapped(i + 1, channel) - Wrapped(i, channel)));
  }
  return step;
}

double ClipStats::HighFrequencyEnergy(long centre, long half, int channel) const {
  double energy = 0.0;
  for (long i = centre - half; i < centre + half; ++i) {
    // A straight ramp gives 0 here, while a lone step of height h adds 2h² in total.
    const double d2 = Wrapped(i + 1, channel) - 2.0 * Wrapped(i, channel) + Wrapped(i - 1, channel);
    energy += d2 * d2;
  }
  return energy;
}

double ClipStats::ZeroCrossingRate(std::size_t first, std::size_t count, int channel) const {
  const std::size_t end = std::min(frames_, first + count);
  int crossings = 0;
  for (std::size_t i = first + 1; i < end; ++i) {
    // Zero counts as positive, so a sample resting on 0 between two positive ones adds no
    // crossing. A 440 Hz sine reads about 880.
    if ((Sample(i - 1, channel) < 0.0) != (Sample(i, channel) < 0.0)) ++crossings;
  }
  return end > first ? crossings * static_cast<double>(clip_.sampleRate) / static_cast<double>(end - first)
                     : 0.0;
}

}  // namespace sound_test
