#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/E_SFX.h"
#include "game/audio/SFXPlayerSource.h"
#include "game/audio/SoundPlayerBase.h"

namespace Vellmora {

// The effects facade. One player for one-shots, a second for repeating
// effects. An effect sounds at most once per frame: a burst of hits in one
// frame is one hit.
class SFXPlayer : public engine::Behaviour {
 public:
  // The one-shot player's switch; setting it switches both players.
  bool mute() const;
  void set_mute(bool value);
  void Play(E_SFX eSFX_);
  void PlayLoop(E_SFX eSFX_);
  void StopLoop(E_SFX eSFX_);
  void SetAudioClipList(const AudioClipArray& arrAudioClip_);

  // The effect asked for last, whether or not it sounded.
  E_SFX lastPlayed() const { return _eLastPlayed; }
  SFXPlayerSource* soundPlayer() const { return _soundPlayer.get(); }
  SFXPlayerSource* soundPlayerLoop() const { return _soundPlayerLoop.get(); }
  const std::vector<E_SFX>& listSFXPlaying() const { return _listSFXPlaying; }

 protected:
  void Awake() override;

 private:
  engine::Routine ClearPlayingAtEndOfFrame();

  engine::Ref<SFXPlayerSource> _soundPlayer;
  engine::Ref<SFXPlayerSource> _soundPlayerLoop;
  std::vector<E_SFX> _listSFXPlaying;
  engine::RoutineHandle _clearRoutine;
  AudioClipArray _arrPending;  // clips given before this woke (on an inactive object)
  E_SFX _eLastPlayed = E_SFX::NONE;
};

}  // namespace Vellmora
