#include "game/audio/SFXPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/framework/WaitObjectCache.h"

namespace Vellmora {

void SFXPlayer::Awake() {
  _soundPlayer = gameObject()->AddComponent<SFXPlayerSource>();
  _soundPlayerLoop = gameObject()->AddComponent<SFXPlayerSource>();
  _listSFXPlaying.clear();
  SetAudioClipList(_arrPending);
  _arrPending.clear();
}

bool SFXPlayer::mute() const { return _soundPlayer ? _soundPlayer->mute() : false; }

void SFXPlayer::set_mute(bool value) {
  if (_soundPlayer) _soundPlayer->set_mute(value);
  if (_soundPlayerLoop) _soundPlayerLoop->set_mute(value);
}

void SFXPlayer::Play(E_SFX eSFX_) {
  _eLastPlayed = eSFX_;
  // Nothing sounds from an inactive object, and the list could not empty.
  if (!isActiveAndEnabled()) return;
  if (std::find(_listSFXPlaying.begin(), _listSFXPlaying.end(), eSFX_) != _listSFXPlaying.end()) return;
  _listSFXPlaying.push_back(eSFX_);
  // One long-lived routine clears the list after every frame, so playing
  // effects never starts a routine (and allocates its frame) per frame.
  if (!_clearRoutine.IsRunning()) _clearRoutine = StartRoutine(ClearPlayingAtEndOfFrame());
  if (_soundPlayer) _soundPlayer->Play(eSFX_);
}

void SFXPlayer::PlayLoop(E_SFX eSFX_) {
  if (_soundPlayerLoop) _soundPlayerLoop->PlayLoop(eSFX_);
}

void SFXPlayer::StopLoop(E_SFX eSFX_) {
  if (_soundPlayerLoop) _soundPlayerLoop->StopLoop(eSFX_);
}

void SFXPlayer::SetAudioClipList(const AudioClipArray& arrAudioClip_) {
  if (!_soundPlayer && !_soundPlayerLoop) _arrPending = arrAudioClip_;
  if (_soundPlayer) _soundPlayer->SetAudioClipList(arrAudioClip_);
  if (_soundPlayerLoop) _soundPlayerLoop->SetAudioClipList(arrAudioClip_);
}

// The list empties once the frame is over, whichever pass of the frame the
// effect was asked for in, so the next frame may sound it again.
engine::Routine SFXPlayer::ClearPlayingAtEndOfFrame() {
  for (;;) {
    co_await WaitObjectCache::WaitForEndOfFrame();
    _listSFXPlaying.clear();
  }
}

}  // namespace Vellmora
