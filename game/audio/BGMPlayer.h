#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/BGMPlayerEditor.h"
#include "game/audio/E_BGM.h"
#include "game/audio/SoundPlayerBase.h"

namespace Vellmora {

// The music facade that the game talks to. Pause and Resume mute and unmute
// around an interruption (an advert) without losing the player's own switch.
class BGMPlayer : public engine::Behaviour {
 public:
  bool mute() const;
  void set_mute(bool value);
  void Play(E_BGM eBGM_);
  void Stop();
  void SetAudioClipList(const AudioClipArray& arrAudioClip_);
  void Pause();
  // Unmutes unless the music was muted when Pause was called; the remembered
  // track then starts again from its beginning.
  void Resume();

  // The track asked for last (remembered while muted too); NONE after Stop.
  E_BGM nowPlaying() const;
  BGMPlayerEditor* soundPlayer() const { return _soundPlayer.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<BGMPlayerEditor> _soundPlayer;
  AudioClipArray _arrPending;  // clips given before this woke (on an inactive object)
  bool _bBgmMute = false;
};

}  // namespace Vellmora
