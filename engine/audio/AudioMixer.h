#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// What makes sound come out. The AudioSystem keeps every voice's position by
// frame time and tells the mixer when to start, stop, pause and change
// volume; a mixer never decides on its own that a voice has ended, so game
// code sees the same timing with a device as without one.
class AudioMixer {
 public:
  using VoiceId = std::uint32_t;  // 0: no voice

  virtual ~AudioMixer() = default;
  virtual const char* name() const = 0;

  // Starts clip from its beginning at volume 0..1, repeating for ever if loop.
  virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // The listener's volume 0..1 over every voice.
  virtual void SetMasterVolume(float volume) = 0;
  // Gets a clip ready to start without delay (a no-op where nothing needs preparing).
  virtual void Preload(const AudioClip& /*clip*/) {}
  // The clip is about to die: stop what plays it and drop anything made from it.
  virtual void Forget(const AudioClip& clip) = 0;
};

}  // namespace engine
