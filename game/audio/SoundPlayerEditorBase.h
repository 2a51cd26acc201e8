#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/audio/SoundPlayerBase.h"

namespace Vellmora {

// A player over one audio source of its own, added to the player's object.
class SoundPlayerEditorBase : public SoundPlayerBase {
 public:
  // Keeps the flag and mutes the source (which goes on playing, silently).
  void set_mute(bool value) override;
  void Stop() override;

  // Adds the source: looping bLoop_, no start on enable, volume nVol_.
  void SetAudioSource(bool bLoop_, float nVol_);
  engine::AudioSource* audioSource() const { return _audioSource.get(); }

 protected:
  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Vellmora
