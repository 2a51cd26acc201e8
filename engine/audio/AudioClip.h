#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Sound as 16-bit PCM, interleaved when stereo. Clips are made in memory (the
// game synthesizes its sounds) and owned by whoever made them; sources hold
// Ref<AudioClip>, so a clip that dies stops its voices and reads null.
class AudioClip : public Object {
 public:
  // channels 1 or 2, frequency in Hz; samples holds frames * channels values.
  // Bad arguments log an error and give null.
  static std::unique_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                           int frequency);
  // From floats in -1..1 (clipped).
  static std::unique_ptr<AudioClip> FromFloat(std::string name, std::span<const float> samples, int channels,
                                              int frequency);
  ~AudioClip() override;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames (one value per channel each).
  int samples() const { return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)); }
  // Seconds.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(samples()) / frequency_; }
  std::span<const std::int16_t> data() const { return data_; }

 private:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

  std::string name_;
  std::vector<std::int16_t> data_;
  int channels_;
  int frequency_;
};

}  // namespace engine
