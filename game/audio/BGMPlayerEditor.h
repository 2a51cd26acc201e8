#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/E_BGM.h"
#include "game/audio/SoundPlayerEditorBase.h"

namespace Vellmora {

// The music player: one looping track at a time. A new track fades the old
// one out and itself in, 0.1 of volume every 0.1 s (about a second each way,
// in game time). Play and Stop cancel a fade under way. While muted, Play only
// remembers the track; unmuting starts it again from its beginning.
class BGMPlayerEditor : public SoundPlayerEditorBase {
 public:
  static constexpr float _FADE_TICK_TIME = 0.1f;

  using SoundPlayerBase::Play;
  void VellmoraAwake() override;
  void set_mute(bool value) override;
  void Play(E_BGM eBGM_) override;
  void Stop() override;

  E_BGM eBGMNowPlay() const { return _eBGMNowPlay; }
  bool bAudioClipFading() const { return _bAudioClipFading; }
  engine::AudioClip* clipNextBgm() const { return _clipNextBgm.get(); }

 private:
  engine::Routine FadeIn();
  engine::Routine FadeOut();

  E_BGM _eBGMNowPlay = E_BGM::NONE;
  bool _bAudioClipFading = false;
  engine::Ref<engine::AudioClip> _clipNextBgm;
};

}  // namespace Vellmora
