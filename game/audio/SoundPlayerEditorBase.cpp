/*
 * Gives a player its own audio source and passes mute and stop on to it; before SetAudioSource has
 * run, only the mute flag changes.
 */
#include "game/audio/SoundPlayerEditorBase.h"

#include "engine/core/GameObject.h"

namespace Vellmora {

void SoundPlayerEditorBase::set_mute(bool value) {
  _bMute = value;
  if (_audioSource) _audioSource->set_mute(value);
}

void SoundPlayerEditorBase::Stop() {
  if (_audioSource) _audioSource->Stop();
}

void SoundPlayerEditorBase::SetAudioSource(bool bLoop_, float nVol_) {
  // Each call adds another source and leaves the earlier one on the object, so call it once per
  // player.
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  source->set_loop(bLoop_);
  source->set_playOnAwake(false);
  source->set_volume(nVol_);
  _audioSource = source;
}

}  // namespace Vellmora
