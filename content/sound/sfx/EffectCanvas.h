#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "content/sound/dsp/Reverb.h"
#include "content/sound/music/NoteRequest.h"

namespace Vellmora::content::sfx {

// A mono buffer of fixed length that an effect is drawn into layer by layer.
class EffectCanvas {
 public:
  explicit EffectCanvas(double seconds, float sampleRate = 44100.0f);

  float SampleRate() const { return sampleRate_; }
  std::size_t Frames() const { return samples_.size(); }
  std::vector<float>& Samples() { return samples_; }
  long FrameAt(double seconds) const;

  // Adds fn(t) for each frame from `startSeconds` for `seconds`, t being the
  // time since the start. fn is called in order, so it may keep state.
  template <class Fn>
  void Draw(double startSeconds, double seconds, Fn&& fn) {
    const long first = FrameAt(startSeconds);
    const long count = FrameAt(seconds);
    const float dt = 1.0f / sampleRate_;
    for (long i = 0; i < count; ++i) {
      const float value = fn(static_cast<float>(i) * dt);
      const long at = first + i;
      if (at >= 0 && at < static_cast<long>(samples_.size())) samples_[static_cast<std::size_t>(at)] += value;
    }
  }

  void Add(std::span<const float> voice, double atSeconds, float gain);
  void AddNote(const music::Instrument& instrument, double atSeconds, double gateSeconds, double midi,
               float velocity, float gain, std::uint64_t seed);
  void AddReverb(const dsp::Reverb::Settings& settings, float wet);
  void SoftClip(float drive);
  // Raised-cosine fade over the last `seconds`, for layers that would ring past the end.
  void FadeOut(double seconds);
  std::vector<float> Take() { return std::move(samples_); }

 private:
  float sampleRate_;
  std::vector<float> samples_;
};

}  // namespace Vellmora::content::sfx
