/*
 * Builds clips from 16-bit or float samples and tells the audio system when one is destroyed.
 * FromFloat converts and hands over to Create, so both routes pass the same checks.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency) {
  // The channel test must come before the modulo, which would otherwise divide by zero; samples()
  // and lengthSeconds() also divide by these values.
  if (channels < 1 || channels > 2 || frequency <= 0 ||
      samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("audio clip \"" + name + "\" needs 1 or 2 channels, a positive rate and whole frames");
    return nullptr;
  }
  return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::unique_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::span<const float> samples,
                                                int channels, int frequency) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // NaN would pass through clamp unchanged, so non-finite samples become silence.
    const float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
    pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  return Create(std::move(name), std::move(pcm), channels, frequency);
}

AudioClip::~AudioClip() { AudioSystem::ForgetClipEverywhere(*this); }

}  // namespace engine
