#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays clips from an object; an object may carry several. Play runs the
// source's own clip (restarting it if it was playing); PlayOneShot layers
// extra sounds over it and over each other. Volume and mute apply to all of
// them at once. Disabling or deactivating stops everything; enabling plays the
// clip when playOnAwake is set (the default). Needs an AudioSystem: without
// one, sounds are skipped with a warning.
class AudioSource : public Behaviour {
 public:
  AudioClip* clip() const { return clip_.get(); }
  // Changing the clip stops the one playing.
  void set_clip(AudioClip* clip);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  float volume() const { return volume_; }
  void set_volume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void set_mute(bool mute);  // keeps playing, silently
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool value) { playOnAwake_ = value; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  // Something of this source is sounding (its clip or a one-shot); false while paused.
  bool isPlaying() const;
  // Seconds into the source's own clip (0 when it is not playing).
  float time() const;
  // Voices of this source now sounding.
  int soundingCount() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* Audio() const;  // warns once when there is none

  Ref<AudioClip> clip_;
  AudioSystem::VoiceHandle main_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool paused_ = false;
};

}  // namespace engine
