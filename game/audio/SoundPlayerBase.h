#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/E_BGM.h"
#include "game/audio/E_Jingle.h"
#include "game/audio/E_SFX.h"

namespace Vellmora {

// Clips of one kind of sound, indexed by the matching enumeration. A slot that
// is empty, or whose clip has died, plays nothing.
using AudioClipArray = std::vector<engine::Ref<engine::AudioClip>>;

// Base of the sound players. The engine's creation call becomes VellmoraAwake,
// as everywhere in the game; each player overrides the Play of its own kind.
class SoundPlayerBase : public engine::Behaviour {
 public:
  virtual bool mute() const { return _bMute; }
  virtual void set_mute(bool value) { _bMute = value; }
  virtual void VellmoraAwake();
  virtual void Play(E_BGM eBGM_);
  virtual void Play(E_Jingle eJingle_);
  virtual void Play(E_SFX eSFX_);
  // Players that cannot stop as a whole keep this one, which only complains.
  virtual void Stop();

  // The array is copied; rebinding the owner's array later needs another call.
  void SetAudioClipList(const AudioClipArray& arrAudioClip_) { _arrAudioClip = arrAudioClip_; }
  const AudioClipArray& audioClipList() const { return _arrAudioClip; }

 protected:
  void Awake() final { VellmoraAwake(); }

  // The clip in slot nIndex_, or null when the slot is out of range, empty or dead.
  engine::AudioClip* GetAudioClip(int nIndex_) const;

  AudioClipArray _arrAudioClip;
  bool _bMute = false;
};

}  // namespace Vellmora
