#pragma once
#include "engine/core/Behaviour.h"
#include "game/audio/E_BGM.h"

namespace Vellmora {

// The music player. So far it only remembers the track asked for; clips and
// fades come with the sound work.
class BGMPlayer : public engine::Behaviour {
 public:
  void Play(E_BGM eBGM_) { _eBGMNowPlay = eBGM_; }
  void Stop() { _eBGMNowPlay = E_BGM::NONE; }
  E_BGM nowPlaying() const { return _eBGMNowPlay; }

 private:
  E_BGM _eBGMNowPlay = E_BGM::NONE;
};

}  // namespace Vellmora
