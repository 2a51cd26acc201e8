/*
 * Forwards music calls to a BGMPlayerEditor that Awake adds to the same object. Until then a clip
 * list is held back, while Play, Stop and set_mute do nothing.
 */
#include "game/audio/BGMPlayer.h"

#include "engine/core/GameObject.h"

namespace Vellmora {

void BGMPlayer::Awake() {
  _soundPlayer = gameObject()->AddComponent<BGMPlayerEditor>();
  _soundPlayer->SetAudioClipList(_arrPending);
  _arrPending.clear();
}

bool BGMPlayer::mute() const { return _soundPlayer ? _soundPlayer->mute() : false; }

void BGMPlayer::set_mute(bool value) {
  if (_soundPlayer) _soundPlayer->set_mute(value);
}

void BGMPlayer::Play(E_BGM eBGM_) {
  if (_soundPlayer) _soundPlayer->Play(eBGM_);
}

void BGMPlayer::Stop() {
  if (_soundPlayer) _soundPlayer->Stop();
}

void BGMPlayer::SetAudioClipList(const AudioClipArray& arrAudioClip_) {
  if (_soundPlayer) {
    _soundPlayer->SetAudioClipList(arrAudioClip_);
  } else {
    _arrPending = arrAudioClip_;
  }
}

void BGMPlayer::Pause() {
  // Records the switch before muting, because Resume reads it. Pause and Resume must alternate: a
  // second Pause would record the mute set by the first.
  _bBgmMute = mute();
  if (!_bBgmMute) set_mute(true);
}

void BGMPlayer::Resume() {
  if (!_bBgmMute) set_mute(false);
}

E_BGM BGMPlayer::nowPlaying() const { return _soundPlayer ? _soundPlayer->eBGMNowPlay() : E_BGM::NONE; }

}  // namespace Vellmora
