#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class AudioClip;
class AudioSource;

// Keeps every playing voice's position by frame time and drives the mixer.
// Positions advance in OnFrameBegin by the frame's unscaled time (sound does
// not follow the time scale), so a voice started during frame N has played
// one frame's worth at the start of frame N+1; a voice that does not loop ends
// at the first frame start past its clip's length. With the null mixer this is
// the whole story; with a device the mixer plays along.
//
// The host owns the system and registers it:
//   AudioSystem audio(AudioSystem::CreateMixer(wantSound));
//   rt.AddSystem(&audio, AudioSystem::kOrder);
class AudioSystem : public System {
 public:
  static constexpr int kOrder = 50;

  struct VoiceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
  };

  // mixer null: the null mixer.
  explicit AudioSystem(std::unique_ptr<AudioMixer> mixer = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();
  // The SDL mixer on the default device when useDevice and one opens, else the null mixer.
  static std::unique_ptr<AudioMixer> CreateMixer(bool useDevice);
  // Called by a dying clip.
  static void ForgetClipEverywhere(const AudioClip& clip);

  void OnFrameBegin() override;
  // Advances every voice by dt seconds of play.
  void Advance(double dt);
  AudioMixer& mixer() { return *mixer_; }

  // The listener: pausing stops every clock and sound; volume scales everything.
  bool paused() const { return paused_; }
  void set_paused(bool paused);
  float volume() const { return volume_; }
  void set_volume(float volume);

  // --- used by AudioSource ---
  VoiceHandle Start(AudioSource& source, AudioClip& clip, float volumeScale, bool loop, bool oneShot);
  void Stop(VoiceHandle voice);
  // Every voice of the source (one-shots too).
  void StopSource(const AudioSource& source);
  void PauseSource(const AudioSource& source, bool paused);
  // Volume, mute or loop of the source changed.
  void RefreshSource(const AudioSource& source);
  void SetLoop(VoiceHandle voice, bool loop);
  bool IsActive(VoiceHandle voice) const;
  double PositionOf(VoiceHandle voice) const;
  // Voices of the source that are sounding (not paused).
  int SoundingCount(const AudioSource& source) const;
  std::size_t voiceCount() const { return live_; }

 private:
  struct Voice {
    std::uint32_t generation = 1;
    bool active = false;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    bool mixerLoops = false;  // how the mixer was told to play it
    float volumeScale = 1.0f;
    double position = 0.0;
    double length = 0.0;
    const AudioSource* owner = nullptr;
    Ref<AudioSource> ownerRef;
    const AudioClip* clip = nullptr;
    Ref<AudioClip> clipRef;
    AudioMixer::VoiceId mixerVoice = 0;
  };

  Voice* Get(VoiceHandle h);
  const Voice* Get(VoiceHandle h) const;
  void End(Voice& v);
  float VolumeOf(const Voice& v) const;
  void ForgetClip(const AudioClip& clip);

  std::unique_ptr<AudioMixer> mixer_;
  std::vector<Voice> voices_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
  bool paused_ = false;
  float volume_ = 1.0f;
};

}  // namespace engine
