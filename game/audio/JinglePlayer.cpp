/*
 * Plays jingles over a growing pool of audio sources, so that tunes can overlap. The sources do
 * not loop, so one falls idle when its tune ends and IdleSource can hand it out again.
 */
#include "game/audio/JinglePlayer.h"

#include <cstdint>

#include "engine/core/GameObject.h"

namespace Vellmora {

void JinglePlayer::VellmoraAwake() {
  SoundPlayerBase::VellmoraAwake();
  _listAudioSource.clear();
}

void JinglePlayer::Play(E_Jingle eJingle_) {
  if (mute()) return;
  engine::AudioClip* clip = GetAudioClip(static_cast<int32_t>(eJingle_));
  if (clip == nullptr) return;
  engine::AudioSource* source = IdleSource();
  // Three overlapping jingles leave three sources; a fourth played after they end reuses the
  // first.
  if (source == nullptr) {
    source = gameObject()->AddComponent<engine::AudioSource>();
    source->set_loop(false);
    source->set_playOnAwake(false);
    source->set_volume(1.0f);
    _listAudioSource.emplace_back(source);
  }
  source->set_clip(clip);
  source->Play();
}

void JinglePlayer::Stop(E_Jingle eJingle_) {
  engine::AudioClip* clip = GetAudioClip(static_cast<int32_t>(eJingle_));
  if (clip == nullptr) return;
  for (const auto& source : _listAudioSource) {
    // Matches by clip, so two values bound to the same clip cannot be told apart.
    if (source && source->clip() == clip && source->isPlaying()) {
      source->Stop();
      return;
    }
  }
}

engine::AudioSource* JinglePlayer::IdleSource() {
  for (const auto& source : _listAudioSource) {
    if (source && !source->isPlaying()) return source.get();
  }
  return nullptr;
}

}  // namespace Vellmora
