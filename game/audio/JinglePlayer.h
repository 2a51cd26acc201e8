#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/audio/E_Jingle.h"
#include "game/audio/SoundPlayerBase.h"

namespace Vellmora {

// Short tunes, several at once. Sources are pooled on the player's object: a
// jingle takes the first idle one, and the pool grows only when all are busy.
// The player's switches never mute it.
class JinglePlayer : public SoundPlayerBase {
 public:
  using SoundPlayerBase::Play;
  using SoundPlayerBase::Stop;
  void VellmoraAwake() override;
  void Play(E_Jingle eJingle_) override;
  // Stops the first pooled source that is playing this jingle.
  void Stop(E_Jingle eJingle_);

  const std::vector<engine::Ref<engine::AudioSource>>& listAudioSource() const { return _listAudioSource; }

 private:
  engine::AudioSource* IdleSource();

  std::vector<engine::Ref<engine::AudioSource>> _listAudioSource;
};

}  // namespace Vellmora
