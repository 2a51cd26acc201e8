#pragma once
#include <span>
#include <string>
#include <vector>

#include "content/sound/SoundClip.h"
#include "content/sound/dsp/StereoBuffer.h"

namespace Vellmora::content {

// Turns raw float renders into finished clips with consistent levels:
// effects peak at EFFECT_PEAK_DB; music and jingles are brought to
// MUSIC_LOUDNESS_LUFS and limited below MUSIC_CEILING_DB. All clips leave here
// without DC and, except loops, with silent first and last samples.
class ClipMastering {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr float EFFECT_PEAK_DB = -3.0f;
  static constexpr double MUSIC_LOUDNESS_LUFS = -14.0;
  static constexpr float MUSIC_CEILING_DB = -1.5f;

  static SoundClip FinishEffect(std::string name, std::vector<float> mono);
  static SoundClip FinishJingle(std::string name, dsp::StereoBuffer mix);
  // The buffer is one period of a loop; everything done to it wraps around.
  static SoundClip FinishLoop(std::string name, dsp::StereoBuffer loop);

 private:
  // High-pass below the audible range; two channels side by side (pass a silent one for mono).
  static void RemoveRumble(std::span<float> a, std::span<float> b);
  static float Mean(const std::vector<float>& channel);
  static void FadeEdges(std::vector<float>& channel, float fadeInSeconds, float fadeOutSeconds);
  static void RemoveDcUnderFades(std::vector<float>& channel, float fadeInSeconds, float fadeOutSeconds);
  // Removes the offsets, scales to the target loudness and limits; returned as finished PCM.
  static SoundClip LevelStereo(std::string name, const dsp::StereoBuffer& mix, bool circular,
                               float offsetLeft, float offsetRight);
  static SoundClip ToClip(std::string name, const std::vector<const std::vector<float>*>& channels);
};

}  // namespace Vellmora::content
