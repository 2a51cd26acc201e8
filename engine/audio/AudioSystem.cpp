/*
 * Keeps a table of voices whose positions advance by frame time and passes changes on to the
 * mixer. Start takes a slot and returns its index and generation as a handle; End frees the slot
 * and raises the generation, so older handles stop matching. Advance runs at frame begin and ends
 * or wraps voices by their own clock, without asking the mixer. Systems enter themselves in a
 * shared list, and the newest one still alive is the current one.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/audio/SdlAudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<AudioSystem*>& Instances() {
  static std::vector<AudioSystem*> instances;
  return instances;
}
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioMixer> mixer)
    : mixer_(mixer != nullptr ? std::move(mixer) : std::make_unique<NullAudioMixer>()) {
  voices_.reserve(64);
  free_.reserve(64);
  Instances().push_back(this);
}

AudioSystem::~AudioSystem() {
  // Runs while mixer_ still exists, so each voice is stopped there before the members are
  // destroyed.
  for (Voice& v : voices_) {
    if (v.active) End(v);
  }
  std::erase(Instances(), this);
  if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveSystem(this);
}

AudioSystem* AudioSystem::Current() { return Instances().empty() ? nullptr : Instances().back(); }

std::unique_ptr<AudioMixer> AudioSystem::CreateMixer(bool useDevice) {
  if (useDevice) {
    if (auto sdl = SdlAudioMixer::Open()) return sdl;
  }
  return std::make_unique<NullAudioMixer>();
}

void AudioSystem::ForgetClipEverywhere(const AudioClip& clip) {
  for (AudioSystem* s : Instances()) s->ForgetClip(clip);
}

void AudioSystem::ForgetClip(const AudioClip& clip) {
  for (Voice& v : voices_) {
    if (v.active && v.clip == &clip) End(v);
  }
  // Comes after the voices have ended, so none still refers to the clip when the mixer drops its
  // data.
  mixer_->Forget(clip);
}

AudioSystem::Voice* AudioSystem::Get(VoiceHandle h) {
  // Voices begin at generation 1, so a default handle of index 0 and generation 0 finds nothing,
  // even when slot 0 is playing.
  if (h.index >= voices_.size()) return nullptr;
  Voice& v = voices_[h.index];
  return (v.active && v.generation == h.generation) ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Get(VoiceHandle h) const {
  return const_cast<AudioSystem*>(this)->Get(h);
}

// A voice whose source is gone counts as silent. Source volume 0.5 with scale 1.5 gives 0.75; with
// scale 3 the product 1.5 is clamped to 1.
float AudioSystem::VolumeOf(const Voice& v) const {
  const AudioSource* s = v.ownerRef.get();
  if (s == nullptr || s->mute()) return 0.0f;
  return std::clamp(s->volume() * v.volumeScale, 0.0f, 1.0f);
}

AudioSystem::VoiceHandle AudioSystem::Start(AudioSource& source, AudioClip& clip, float volumeScale,
                                            bool loop, bool oneShot) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(voices_.size());
    // Growing the table can move every voice, so the reference below is taken afterwards, and
    // handles hold an index instead of a pointer.
    voices_.emplace_back();
  }
  Voice& v = voices_[index];
  v.active = true;
  v.loop = loop && !oneShot;
  v.oneShot = oneShot;
  v.paused = false;
  v.volumeScale = volumeScale;
  v.position = 0.0;
  v.length = clip.lengthSeconds();
  v.owner = &source;
  v.ownerRef = &source;
  v.clip = &clip;
  v.clipRef = &clip;
  v.mixerLoops = v.loop;
  // VolumeOf reads the owner and the scale, so both must be set by now. If the mixer returns 0 the
  // voice still runs its clock and ends on time.
  v.mixerVoice = mixer_->Start(clip, VolumeOf(v), v.loop);
  // Without this, a voice started during a global pause would sound while its clock stands still.
  if (paused_) mixer_->SetPaused(v.mixerVoice, true);
  ++live_;
  return {index, v.generation};
}

void AudioSystem::End(Voice& v) {
  if (v.mixerVoice != 0) mixer_->Stop(v.mixerVoice);
  v.active = false;
  ++v.generation;
  v.mixerVoice = 0;
  v.owner = nullptr;
  v.ownerRef.reset();
  v.clip = nullptr;
  v.clipRef.reset();
  // The index comes from the address, so v must be an element of voices_. Slots are never erased,
  // which lets callers end voices while looping over the table.
  free_.push_back(static_cast<std::uint32_t>(&v - voices_.data()));
  --live_;
}

void AudioSystem::Stop(VoiceHandle h) {
  if (Voice* v = Get(h)) End(*v);
}

void AudioSystem::StopSource(const AudioSource& source) {
  for (Voice& v : voices_) {
    if (v.active && v.owner == &source) End(v);
  }
}

void AudioSystem::PauseSource(const AudioSource& source, bool paused) {
  for (Voice& v : voices_) {
    if (!v.active || v.owner != &source || v.paused == paused) continue;
    v.paused = paused;
    // The mixer has one pause state per voice, so it gets both reasons combined: resuming a source
    // during a global pause leaves it silent until that is lifted too.
    mixer_->SetPaused(v.mixerVoice, paused || paused_);
  }
}

void AudioSystem::RefreshSource(const AudioSource& source) {
  for (Voice& v : voices_) {
    if (!v.active || v.owner != &source) continue;
    mixer_->SetVolume(v.mixerVoice, VolumeOf(v));
    if (!v.oneShot) v.loop = source.loop();
  }
}

// Takes effect when the clip next reaches its end: Advance then ends the voice or carries it on as
// a loop.
void AudioSystem::SetLoop(VoiceHandle h, bool loop) {
  if (Voice* v = Get(h)) v->loop = loop && !v->oneShot;
}

bool AudioSystem::IsActive(VoiceHandle h) const { return Get(h) != nullptr; }

double AudioSystem::PositionOf(VoiceHandle h) const {
  const Voice* v = Get(h);
  return v != nullptr ? v->position : 0.0;
}

int AudioSystem::SoundingCount(const AudioSource& source) const {
  int n = 0;
  for (const Voice& v : voices_) n += (v.active && v.owner == &source && !v.paused) ? 1 : 0;
  return n;
}

void AudioSystem::set_paused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (Voice& v : voices_) {
    if (v.active) mixer_->SetPaused(v.mixerVoice, v.paused || paused_);
  }
}

void AudioSystem::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  mixer_->SetMasterVolume(volume_);
}

void AudioSystem::OnFrameBegin() { Advance(Time::unscaledDeltaTime()); }

void AudioSystem::Advance(double dt) {
  if (paused_ || dt <= 0.0) return;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    if (!v.ownerRef || !v.clipRef) {
      End(v);
      continue;
    }
    if (v.paused) continue;
    v.position += dt;
    if (v.position < v.length) continue;
    // A clip without length ends even when looping, since fmod needs a divisor other than zero.
    if (!v.loop || v.length <= 0.0) {
      End(v);
      continue;
    }
    // Keeps the overshoot so that loops do not drift: position 2.3 in a 2.0 second clip goes on at
    // 0.3.
    v.position = std::fmod(v.position, v.length);
    if (!v.mixerLoops) {
      // Looping was switched on while it played once: start it over as a loop.
      mixer_->Stop(v.mixerVoice);
      v.mixerLoops = true;
      // The new mixer voice starts unpaused, which is right because paused voices were skipped
      // above.
      v.mixerVoice = mixer_->Start(*v.clip, VolumeOf(v), true);
    }
  }
}

}  // namespace engine
