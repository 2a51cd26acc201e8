/*
 * Turns a source's settings and play calls into requests on the current AudioSystem, which owns
 * the voices. The source keeps a handle for its own clip's voice and none for one-shots; stopping,
 * pausing and refreshing pass the source itself, so they reach both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AudioSystem* AudioSource::Audio() const {
  AudioSystem* s = AudioSystem::Current();
  // The flag is shared by all sources, so the warning is logged once, not once per object.
  static bool warned = false;
  if (s == nullptr && !warned) {
    warned = true;
    Log::Warning("no audio system is running: sounds are skipped");
  }
  return s;
}

void AudioSource::set_clip(AudioClip* clip) {
  if (clip_ == clip) return;
  // Ends just the main voice; one-shots keep sounding.
  if (AudioSystem* s = AudioSystem::Current()) s->Stop(main_);
  main_ = {};
  clip_ = clip;
}

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  if (AudioSystem* s = AudioSystem::Current()) s->SetLoop(main_, loop);
}

void AudioSource::set_volume(float volume) {
  // The field must be set before the refresh, because the system reads the volume back from the
  // source.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* s = AudioSystem::Current()) s->RefreshSource(*this);
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  if (AudioSystem* s = AudioSystem::Current()) s->RefreshSource(*this);
}

void AudioSource::Play() {
  AudioClip* c = clip_.get();
  if (c == nullptr || !isActiveAndEnabled()) return;
  AudioSystem* s = Audio();
  if (s == nullptr) return;
  s->Stop(main_);
  // Play lifts a pause from the whole source, so one-shots that were waiting resume as well.
  if (paused_) {
    paused_ = false;
    s->PauseSource(*this, false);
  }
  main_ = s->Start(*this, *c, 1.0f, loop_, false);
}

void AudioSource::Stop() {
  paused_ = false;
  main_ = {};
  if (AudioSystem* s = AudioSystem::Current()) s->StopSource(*this);
}

void AudioSource::Pause() {
  paused_ = true;
  if (AudioSystem* s = AudioSystem::Current()) s->PauseSource(*this, true);
}

void AudioSource::UnPause() {
  paused_ = false;
  if (AudioSystem* s = AudioSystem::Current()) s->PauseSource(*this, false);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (clip == nullptr || !isActiveAndEnabled()) return;
  AudioSystem* s = Audio();
  if (s == nullptr) return;
  // The scale has no upper limit here; the system clamps its product with the source's volume.
  s->Start(*this, *clip, std::max(0.0f, volumeScale), false, true);
  // A one-shot on a paused source waits with the rest of it.
  if (paused_) s->PauseSource(*this, true);
}

bool AudioSource::isPlaying() const { return soundingCount() > 0; }

float AudioSource::time() const {
  AudioSystem* s = AudioSystem::Current();
  return s != nullptr ? static_cast<float>(s->PositionOf(main_)) : 0.0f;
}

int AudioSource::soundingCount() const {
  AudioSystem* s = AudioSystem::Current();
  return s != nullptr ? s->SoundingCount(*this) : 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
