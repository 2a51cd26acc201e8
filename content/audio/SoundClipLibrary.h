#pragma once
#include <memory>
#include <vector>

#include "content/sound/SoundClip.h"
#include "content/sound/SoundSet.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/audio/SoundPlayerBase.h"

namespace Vellmora::content {

// Owns the engine clips made from the sound set, on the sound manager's own
// object, so that the clips die with the players that use them.
class SoundClipLibrary : public engine::Component {
 public:
  // Wraps every clip of the set, keeping each list's order (enumeration order).
  void Fill(const SoundSet& set_);
  // No clip yet: not filled, or filled from an empty set.
  bool empty() const { return _arrBGM.empty() && _arrJingle.empty() && _arrSFX.empty(); }

  AudioClipArray bgm() const { return Handles(_arrBGM); }
  AudioClipArray jingles() const { return Handles(_arrJingle); }
  AudioClipArray sfx() const { return Handles(_arrSFX); }

 private:
  using ClipList = std::vector<std::unique_ptr<engine::AudioClip>>;
  static ClipList Wrap(const std::vector<SoundClip>& clips_);
  static AudioClipArray Handles(const ClipList& clips_);

  ClipList _arrBGM;
  ClipList _arrJingle;
  ClipList _arrSFX;
};

}  // namespace Vellmora::content
