/*
 * Supplies defaults for the sound players: mute off at waking, a Play for each kind that does
 * nothing, and clip lookup by index.
 */
#include "game/audio/SoundPlayerBase.h"

#include <cstddef>

#include "game/framework/Debug.h"

namespace Vellmora {

void SoundPlayerBase::VellmoraAwake() { _bMute = false; }

void SoundPlayerBase::Play(E_BGM /*eBGM_*/) {}

void SoundPlayerBase::Play(E_Jingle /*eJingle_*/) {}

void SoundPlayerBase::Play(E_SFX /*eSFX_*/) {}

void SoundPlayerBase::Stop() { Debug::LogError("Stop()을 _dummy에서 호출했습니다."); }

engine::AudioClip* SoundPlayerBase::GetAudioClip(int nIndex_) const {
  // NONE arrives as -1 and gives null; with three clips, 2 is the last valid index.
  if (nIndex_ < 0 || static_cast<std::size_t>(nIndex_) >= _arrAudioClip.size()) return nullptr;
  return _arrAudioClip[static_cast<std::size_t>(nIndex_)].get();
}

}  // namespace Vellmora
