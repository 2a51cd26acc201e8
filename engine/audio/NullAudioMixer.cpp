/*
 * Records what it is told in a list of slots and makes no sound. Start gives each voice a new id
 * and takes over the first stopped slot, so the list grows only when all slots are sounding. The
 * other calls find the slot by id and do nothing once it has been reused.
 */
#include "engine/audio/NullAudioMixer.h"

#include <algorithm>

namespace engine {

AudioMixer::VoiceId NullAudioMixer::Start(const AudioClip& clip, float volume, bool loop) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sounding; });
  Voice& v = it != voices_.end() ? *it : voices_.emplace_back();
  v = Voice{next_++, &clip, volume, loop, false, true};
  ++started_;
  return v.id;
}

NullAudioMixer::Voice* NullAudioMixer::Slot(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it != voices_.end() ? &*it : nullptr;
}

const NullAudioMixer::Voice* NullAudioMixer::Find(VoiceId voice) const {
  return const_cast<NullAudioMixer*>(this)->Slot(voice);
}

void NullAudioMixer::Stop(VoiceId voice) {
  if (Voice* v = Slot(voice)) v->sounding = false;
}

void NullAudioMixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Slot(voice)) v->volume = volume;
}

void NullAudioMixer::SetPaused(VoiceId voice, bool paused) {
  if (Voice* v = Slot(voice)) v->paused = paused;
}

void NullAudioMixer::Forget(const AudioClip& clip) {
  for (Voice& v : voices_) {
    // Stopped slots match too, since they keep their clip pointer until they are reused or cleared
    // here.
    if (v.clip == &clip) {
      v.sounding = false;
      v.clip = nullptr;
    }
  }
}

std::size_t NullAudioMixer::soundingCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sounding; }));
}

}  // namespace engine
