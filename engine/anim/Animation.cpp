/*
 * Plays one of several named clips on this object. Play selects an entry and rewinds the clock;
 * each Advance then moves the clock and poses the objects through the entry's binding. The playing
 * and default clips are kept as indices into a list that never shrinks, with -1 for none.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"

namespace engine {

LiveList<Animation>& Animation::live() {
  static LiveList<Animation> list;
  return list;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (clip == nullptr) return;
  const int existing = Find(name);
  // A known name is replaced in place, so indices already held stay valid; its binding is reset
  // because it belonged to the former clip.
  Entry& e = existing >= 0 ? clips_[static_cast<std::size_t>(existing)] : clips_.emplace_back();
  e.name = std::move(name);
  e.clip = std::move(clip);
  e.binding.Reset(nullptr, nullptr);
  if (default_ < 0) default_ = 0;
}

void Animation::AddClip(const AnimationClip& clip) {
  AddClip(std::make_shared<const AnimationClip>(clip), clip.name());
}

void Animation::set_clip(std::string_view name) {
  const int i = Find(name);
  if (i >= 0) default_ = i;
}

int Animation::Find(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool Animation::Play() {
  if (default_ < 0) return false;
  return Play(clips_[static_cast<std::size_t>(default_)].name);
}

bool Animation::Play(std::string_view name) {
  const int i = Find(name);
  if (i < 0) {
    Log::Warning(std::string("animation has no clip named \"") + std::string(name) + "\"");
    return false;
  }
  playing_ = i;
  time_ = 0.0;
  fresh_ = true;
  clips_[static_cast<std::size_t>(i)].binding.Forget();
  return true;
}

void Animation::Stop() {
  playing_ = -1;
  time_ = 0.0;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name;
}

void Animation::Pose(Entry& e, float t) {
  // Rebound only when the transform or clip differs from the last pose.
  if (!e.binding.boundTo(transform(), e.clip.get())) e.binding.Reset(transform(), e.clip.get());
  e.clip->Sample(e.binding, t);
}

void Animation::Advance(float dt) {
  if (playing_ < 0) return;
  Entry& e = clips_[static_cast<std::size_t>(playing_)];
  // The first step after Play shows time 0: with steps of 0.1 the poses fall at 0, 0.1, 0.2.
  if (fresh_) {
    fresh_ = false;
  } else {
    time_ += dt;
  }
  const bool ended = !e.clip->loop() && time_ >= e.clip->length();
  Pose(e, e.clip->WrapTime(time_));
  // Posing can switch objects off or call a setter, so the component may be gone by now.
  if (ended && alive()) Stop();
}

void Animation::OnEnable() {
  live().Add(this, &liveSlot_);
  // A clip still selected from before a disable carries on from its old time.
  if (playAutomatically_ && playing_ < 0) Play();
}

void Animation::OnDisable() { live().Remove(&liveSlot_); }

void Animation::OnDestroy() { live().Remove(&liveSlot_); }

}  // namespace engine
