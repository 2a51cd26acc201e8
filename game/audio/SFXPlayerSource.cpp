#include "game/audio/SFXPlayerSource.h"

#include <cstdint>

#include "game/framework/WaitObjectCache.h"

namespace Vellmora {

// The mute flag is left as it is: the effects facade sets it on both of its players.
void SFXPlayerSource::VellmoraAwake() {
  SetAudioSource(true, 1.0f);
  _dicLoop.clear();
}

void SFXPlayerSource::Play(E_SFX eSFX_) {
  if (mute() || !_audioSource) return;
  engine::AudioClip* clip = GetAudioClip(static_cast<int32_t>(eSFX_));
  if (clip == nullptr) return;
  _audioSource->PlayOneShot(clip);
}

void SFXPlayerSource::PlayLoop(E_SFX eSFX_) {
  if (mute() || !_audioSource || !isActiveAndEnabled() || IsLooping(eSFX_)) return;
  engine::AudioClip* clip = GetAudioClip(static_cast<int32_t>(eSFX_));
  if (clip == nullptr) return;
  _dicLoop[eSFX_] = StartRoutine(LoopRoutine(clip));
}

void SFXPlayerSource::StopLoop(E_SFX eSFX_) {
  auto it = _dicLoop.find(eSFX_);
  if (it == _dicLoop.end()) return;
  StopRoutine(it->second);
  _dicLoop.erase(it);
}

// A routine that ended on its own (its clip died, or the player was disabled)
// no longer counts, so the effect can start again.
bool SFXPlayerSource::IsLooping(E_SFX eSFX_) const {
  auto it = _dicLoop.find(eSFX_);
  return it != _dicLoop.end() && it->second.IsRunning();
}

engine::Routine SFXPlayerSource::LoopRoutine(engine::Ref<engine::AudioClip> clip_) {
  while (clip_ && _audioSource) {
    _audioSource->PlayOneShot(clip_.get());
    co_await WaitObjectCache::WaitForSeconds(clip_->length());
  }
}

}  // namespace Vellmora
