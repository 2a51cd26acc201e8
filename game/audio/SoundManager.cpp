/*
 * Creates the music, jingle and effect players on its own object and gives each its clip array.
 * Waking makes the three players; the getters check again on each call and make a missing one from
 * the stored arrays. Initialize sets the music and effect mutes from saved preferences.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/GameObject.h"
#include "game/save/PrefsManager.h"

namespace Vellmora {

void SoundManager::VellmoraAwake() {
  SingletonForSceneObject<SoundManager>::VellmoraAwake();
  CreateBGMPlayer();
  CreateJinglePlayer();
  CreateSFXPlayer();
}

void SoundManager::Initialize() {
  // A stored 0 means muted; with nothing stored, the default 1 leaves music on.
  bgm()->set_mute(PrefsManager::GetInt(PrefsManager::SOUND_BGM, 1) == 0);
  sfx()->set_mute(PrefsManager::GetInt(PrefsManager::SOUND_SFX, 1) == 0);
}

BGMPlayer* SoundManager::bgm() {
  if (!_bgm) CreateBGMPlayer();
  return _bgm.get();
}

JinglePlayer* SoundManager::jingle() {
  if (!_jingle) CreateJinglePlayer();
  return _jingle.get();
}

SFXPlayer* SoundManager::sfx() {
  if (!_sfx) CreateSFXPlayer();
  return _sfx.get();
}

void SoundManager::SetAudioClips(const AudioClipArray& arrBGM_, const AudioClipArray& arrJingle_,
                                 const AudioClipArray& arrSFX_) {
  // Stored before the hand-over, so that a player made later by a getter starts with the new clips
  // too.
  arrBGM = arrBGM_;
  arrJingle = arrJingle_;
  arrSFX = arrSFX_;
  if (_bgm) _bgm->SetAudioClipList(arrBGM);
  if (_jingle) _jingle->SetAudioClipList(arrJingle);
  if (_sfx) _sfx->SetAudioClipList(arrSFX);
}

void SoundManager::CreateBGMPlayer() {
  _bgm = gameObject()->AddComponent<BGMPlayer>();
  _bgm->SetAudioClipList(arrBGM);
}

void SoundManager::CreateJinglePlayer() {
  _jingle = gameObject()->AddComponent<JinglePlayer>();
  _jingle->SetAudioClipList(arrJingle);
}

void SoundManager::CreateSFXPlayer() {
  _sfx = gameObject()->AddComponent<SFXPlayer>();
  _sfx->SetAudioClipList(arrSFX);
}

}  // namespace Vellmora
