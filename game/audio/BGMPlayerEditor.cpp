/*
 * Plays one music track at a time through two coroutines that move the source's volume step by
 * step. Play and Stop record the wanted track, cancel a running fade and start a new one; FadeOut
 * goes on to FadeIn when _clipNextBgm holds a clip. Muting stops the source, and unmuting goes
 * back through Play.
 */
#include "game/audio/BGMPlayerEditor.h"

#include <cstdint>

#include "game/framework/WaitObjectCache.h"

namespace Vellmora {

namespace {
constexpr float FADE_STEP = 0.1f;
}  // namespace

void BGMPlayerEditor::VellmoraAwake() {
  SoundPlayerEditorBase::VellmoraAwake();
  _eBGMNowPlay = E_BGM::NONE;
  SetAudioSource(true, 1.0f);
}

void BGMPlayerEditor::set_mute(bool value) {
  // Without this return, setting false twice would restart the track.
  if (value == _bMute) return;
  // The flag must change first, since Play returns early while mute() is true.
  SoundPlayerEditorBase::set_mute(value);
  if (value) {
    if (_audioSource) _audioSource->Stop();
  } else {
    Play(_eBGMNowPlay);
  }
}

void BGMPlayerEditor::Play(E_BGM eBGM_) {
  _eBGMNowPlay = eBGM_;
  if (eBGM_ == E_BGM::NONE || mute() || !_audioSource || !isActiveAndEnabled()) return;
  // Two fades at once would pull the volume against each other.
  if (_bAudioClipFading) StopAllRoutines();
  engine::AudioClip* clip = GetAudioClip(static_cast<int32_t>(eBGM_));
  if (_audioSource->isPlaying()) {
    // Asking for the track that plays restarts it too: out, then in again.
    _clipNextBgm = clip;
    // A FadeIn cut off at 0.4 fades out from there, in about four ticks rather than ten. An empty
    // clip slot leaves _clipNextBgm null, so the music ends in silence.
    StartRoutine(FadeOut());
  } else {
    _clipNextBgm = nullptr;
    _audioSource->set_clip(clip);
    StartRoutine(FadeIn());
  }
}

void BGMPlayerEditor::Stop() {
  _eBGMNowPlay = E_BGM::NONE;
  // Cleared so that FadeOut ends in silence instead of starting a queued track.
  _clipNextBgm = nullptr;
  StopAllRoutines();
  if (_audioSource && isActiveAndEnabled()) StartRoutine(FadeOut());
}

engine::Routine BGMPlayerEditor::FadeIn() {
  _bAudioClipFading = true;
  _audioSource->set_volume(0.0f);
  _audioSource->Play();
  while (_audioSource) {
    if (_audioSource->volume() < 1.0f) {
      _audioSource->set_volume(_audioSource->volume() + FADE_STEP);
      co_await WaitObjectCache::WaitForSeconds(_FADE_TICK_TIME);
    } else {
      _audioSource->set_volume(1.0f);
      _bAudioClipFading = false;
      co_return;
    }
  }
}

engine::Routine BGMPlayerEditor::FadeOut() {
  _bAudioClipFading = true;
  while (_audioSource) {
    if (_audioSource->volume() > 0.0f) {
      _audioSource->set_volume(_audioSource->volume() - FADE_STEP);
      co_await WaitObjectCache::WaitForSeconds(_FADE_TICK_TIME);
      continue;
    }
    _audioSource->set_volume(0.0f);
    _audioSource->Stop();
    _bAudioClipFading = false;
    if (_clipNextBgm) {
      _audioSource->set_clip(_clipNextBgm.get());
      _clipNextBgm = nullptr;
      StartRoutine(FadeIn());
    }
    co_return;
  }
}

}  // namespace Vellmora
