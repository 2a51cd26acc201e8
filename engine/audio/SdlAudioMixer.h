#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace engine {

// Plays voices through SDL2_mixer. Each clip is converted to the device's
// format once (on Preload or its first start) and kept as a chunk until the
// clip dies. Every voice gets a channel of its own; when all channels are
// taken the mixer doubles their number, so overlapping one-shots never cut
// each other off.
class SdlAudioMixer : public AudioMixer {
 public:
  // Opens the default audio device; null (with the reason logged) when there is none.
  static std::unique_ptr<SdlAudioMixer> Open(int frequency = 44100, int bufferFrames = 1024);
  ~SdlAudioMixer() override;
  SdlAudioMixer(const SdlAudioMixer&) = delete;
  SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

  const char* name() const override { return "SDL_mixer"; }
  VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetMasterVolume(float volume) override;
  void Preload(const AudioClip& clip) override;
  void Forget(const AudioClip& clip) override;

  int channelCount() const { return static_cast<int>(owners_.size()); }
  int deviceFrequency() const { return frequency_; }
  int deviceChannels() const { return channels_; }
  std::size_t chunkCount() const { return chunks_.size(); }

 private:
  struct Chunk {
    std::vector<std::uint8_t> pcm;  // device format
    Mix_Chunk* chunk = nullptr;
  };
  SdlAudioMixer(int frequency, std::uint16_t format, int channels);
  Chunk* ChunkFor(const AudioClip& clip);
  int FreeChannel();
  int ChannelOf(VoiceId voice) const;

  int frequency_;
  std::uint16_t format_;
  int channels_;
  std::unordered_map<const AudioClip*, Chunk> chunks_;
  std::vector<VoiceId> owners_;  // voice on each channel, 0 when free
  VoiceId next_ = 1;
};

}  // namespace engine
