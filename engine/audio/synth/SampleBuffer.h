#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Mono float samples at a sample rate: the workbench of the synthesizer.
// Sounds are rendered into buffers, mixed into longer buffers and finally
// turned into an AudioClip.
class SampleBuffer {
 public:
  explicit SampleBuffer(int sampleRate = 44100, std::size_t frames = 0);
  static SampleBuffer Seconds(int sampleRate, double seconds);

  int sampleRate() const { return sampleRate_; }
  std::size_t size() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  std::span<float> samples() { return samples_; }
  std::span<const float> samples() const { return samples_; }
  float& operator[](std::size_t i) { return samples_[i]; }
  float operator[](std::size_t i) const { return samples_[i]; }
  std::size_t FrameAt(double seconds) const;
  void Resize(std::size_t frames) { samples_.resize(frames, 0.0f); }

  // Adds other, scaled by gain, from atSeconds on; grows to fit.
  void Mix(const SampleBuffer& other, double atSeconds, float gain = 1.0f);
  // Like Mix but never grows: what runs past the end continues from the start,
  // so the buffer loops without a seam.
  void MixWrapped(const SampleBuffer& other, double atSeconds, float gain = 1.0f);
  void Append(const SampleBuffer& other);

  void Gain(float gain);
  float Peak() const;
  // Scales so the loudest sample reaches peak (silence stays silent).
  void Normalize(float peak = 0.9f);
  void FadeIn(double seconds);
  void FadeOut(double seconds);
  // Rounds off peaks above about 0.7 instead of clipping them hard.
  void SoftClip();
  // Repeats the sound after delaySeconds, each repeat feedback times as loud.
  void Echo(double delaySeconds, float feedback, int repeats = 3);

  std::unique_ptr<AudioClip> ToClip(std::string name) const;
  // Two buffers of the same rate as left and right (the shorter is padded).
  static std::unique_ptr<AudioClip> ToStereoClip(std::string name, const SampleBuffer& left,
                                                 const SampleBuffer& right);

 private:
  bool SameRate(const SampleBuffer& other) const;

  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace engine
