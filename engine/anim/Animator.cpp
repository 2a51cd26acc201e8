/*
 * Keeps named states in a vector and, for each layer, the index and running time of the state it
 * plays. Play only records the state and its start time; the pose is written by the next Advance
 * or Evaluate, through the binding stored with the state. States are replaced in place or appended
 * and not removed, so the indices held by layers stay valid. Enabling enters the animator in the
 * shared live list, and disabling or destroying takes it out.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

LiveList<Animator>& Animator::live() {
  static LiveList<Animator> list;
  return list;
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  if (clip == nullptr) {
    Log::Warning("an animator state was added without a clip");
    return;
  }
  // A known name is overwritten in its own slot, so a layer or default_ holding that index goes on
  // with the new clip.
  const int existing = Find(name);
  State& s = existing >= 0 ? states_[static_cast<std::size_t>(existing)] : states_.emplace_back();
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.speed = speed;
  // Unbinding makes the next Pose look up its targets for the new clip.
  s.binding.Reset(nullptr, nullptr);
  // The first play binds the clip: the room for it is made now, not in play.
  s.binding.Reserve(s.clip->tracks().size());
}

void Animator::AddState(const AnimationClip& clip, float speed) {
  AddState(clip.name(), std::make_shared<const AnimationClip>(clip), speed);
}

// The name is resolved at once, so add the state first; an unknown name leaves -1, meaning no
// default.
void Animator::set_defaultState(std::string_view name) { default_ = Find(name); }

int Animator::Find(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* Animator::clipOf(std::string_view state) const {
  const int index = Find(state);
  return index >= 0 ? states_[static_cast<std::size_t>(index)].clip.get() : nullptr;
}

float Animator::stateSpeedOf(std::string_view state) const {
  const int index = Find(state);
  return index >= 0 ? states_[static_cast<std::size_t>(index)].speed : 0.0f;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int index = Find(state);
  if (index < 0) {
    Log::Warning(std::string("animator has no state named \"") + std::string(state) + "\"");
    return;
  }
  if (layer < 0) layer = 0;
  if (static_cast<std::size_t>(layer) >= layers_.size()) layers_.resize(static_cast<std::size_t>(layer) + 1);
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  // An explicit time, even 0, gets past this test and restarts a state that is already playing.
  if (normalizedTime == kKeepTime && l.state == index) return;
  const float length = states_[static_cast<std::size_t>(index)].clip->length();
  l.state = index;
  states_[static_cast<std::size_t>(index)].binding.Forget();
  // A start of 0.5 in a 2 second clip gives a time of 1.0; NaN and infinities start at 0.
  l.time =
      (normalizedTime == kKeepTime || !std::isfinite(normalizedTime)) ? 0.0 : double(normalizedTime) * length;
  // The next Advance clears this flag instead of adding its step, so the start pose is shown
  // before time moves.
  l.fresh = true;
}

float Animator::currentNormalizedTime(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return -1.0f;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.state < 0) return -1.0f;
  return static_cast<float>(l.time / states_[static_cast<std::size_t>(l.state)].clip->length());
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return info;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.state < 0) return info;
  const State& s = states_[static_cast<std::size_t>(l.state)];
  info.name = s.name;
  info.length = s.clip->length();
  info.normalizedTime = static_cast<float>(l.time / info.length);
  info.speed = s.speed * speed_;
  info.loop = s.clip->loop();
  return info;
}

float Animator::GetCurrentClipLength(int layer) const { return GetCurrentAnimatorStateInfo(layer).length; }

void Animator::Pose(Layer& layer) {
  State& s = states_[static_cast<std::size_t>(layer.state)];
  if (!s.binding.boundTo(transform(), s.clip.get())) s.binding.Reset(transform(), s.clip.get());
  // Only the sampled time is wrapped. layer.time itself keeps growing, which is what lets
  // normalizedTime count passes.
  s.clip->Sample(s.binding, s.clip->WrapTime(layer.time));
}

void Animator::Advance(float dt) {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    if (l.state < 0) continue;
    if (l.fresh) {
      l.fresh = false;
    } else {
      // Both speeds multiply: a step of 0.1 at animator speed 2 and state speed 0.5 adds 0.1
      // seconds.
      l.time += double(dt) * speed_ * states_[static_cast<std::size_t>(l.state)].speed;
      // Playing backwards stops at the start of the clip instead of wrapping to its end.
      if (l.time < 0.0) l.time = 0.0;
    }
    Pose(l);
    if (!alive()) return;  // a pose may deactivate or destroy this object
  }
}

void Animator::Evaluate() {
  for (Layer& l : layers_) {
    if (l.state >= 0) Pose(l);
  }
}

void Animator::OnEnable() {
  live().Add(this, &liveSlot_);
  // The explicit 0 restarts the default state even if layer 0 still holds it from before the
  // animator was disabled.
  if (default_ >= 0) Play(states_[static_cast<std::size_t>(default_)].name, 0, 0.0f);
}

void Animator::OnDisable() { live().Remove(&liveSlot_); }

void Animator::OnDestroy() { live().Remove(&liveSlot_); }

}  // namespace engine
