#pragma once
#include <cstddef>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

// A mixer without a device, for headless runs and tests. It plays nothing but
// remembers every voice it was told about, so tests can see what would sound.
class NullAudioMixer : public AudioMixer {
 public:
  struct Voice {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool paused = false;
    bool sounding = false;  // started and not stopped
  };

  const char* name() const override { return "null"; }
  VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  void Forget(const AudioClip& clip) override;

  // Voices started so far (never reset).
  std::size_t startedCount() const { return started_; }
  std::size_t soundingCount() const;
  // The voice with this id, or null if it has been stopped for a while.
  const Voice* Find(VoiceId voice) const;
  float masterVolume() const { return masterVolume_; }

 private:
  Voice* Slot(VoiceId voice);

  std::vector<Voice> voices_;  // recent voices; stopped ones are reused
  std::size_t started_ = 0;
  VoiceId next_ = 1;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
