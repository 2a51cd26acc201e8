#include "content/audio/SoundClipLibrary.h"

namespace Vellmora::content {

void SoundClipLibrary::Fill(const SoundSet& set_) {
  _arrBGM = Wrap(set_.bgm);
  _arrJingle = Wrap(set_.jingles);
  _arrSFX = Wrap(set_.sfx);
}

// A clip the engine refuses leaves its slot empty: that sound then plays nothing.
SoundClipLibrary::ClipList SoundClipLibrary::Wrap(const std::vector<SoundClip>& clips_) {
  ClipList out;
  out.reserve(clips_.size());
  for (const SoundClip& clip : clips_) {
    out.push_back(engine::AudioClip::Create(clip.name, clip.samples, clip.channels, clip.sampleRate));
  }
  return out;
}

AudioClipArray SoundClipLibrary::Handles(const ClipList& clips_) {
  AudioClipArray out;
  out.reserve(clips_.size());
  for (const auto& clip : clips_) out.emplace_back(clip.get());
  return out;
}

}  // namespace Vellmora::content
