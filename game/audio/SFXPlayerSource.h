#pragma once
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/E_SFX.h"
#include "game/audio/SFXCompareKey.h"
#include "game/audio/SoundPlayerEditorBase.h"

namespace Vellmora {

// Plays effects over one source: one-shots that overlap whatever sounds, and
// repeating effects, each a routine that plays the clip and waits its length.
// A repeating effect keeps running while muted, silently.
class SFXPlayerSource : public SoundPlayerEditorBase {
 public:
  using SoundPlayerBase::Play;
  void VellmoraAwake() override;
  void Play(E_SFX eSFX_) override;
  void PlayLoop(E_SFX eSFX_);
  // The pass that is sounding plays to its end.
  void StopLoop(E_SFX eSFX_);

  bool IsLooping(E_SFX eSFX_) const;

 private:
  engine::Routine LoopRoutine(engine::Ref<engine::AudioClip> clip_);

  std::unordered_map<E_SFX, engine::RoutineHandle, SFXCompareKey, SFXCompareKey> _dicLoop;
};

}  // namespace Vellmora
