/*
 * Turns a clip time into values on the bound objects. The caller first maps elapsed time with
 * WrapTime, then Sample walks the tracks, evaluates their curves and writes the results through
 * the binding, which supplies each track's target by index. The clip itself is not changed, so all
 * playback state stays with the caller.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// The minimum length also keeps the divisor in WrapTime above zero.
AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<Track> tracks)
    : name_(std::move(name)),
      length_(std::max(length, kMinLength)),
      loop_(loop),
      tracks_(std::move(tracks)) {}

// With a length of 2, time 5 gives 1 when looping and 2 when not. A looping clip at exactly 2 is
// back at 0, so its end pose is not held.
float AnimationClip::WrapTime(double time) const {
  if (time <= 0.0) return 0.0f;
  if (!loop_) return static_cast<float>(std::min<double>(time, length_));
  return static_cast<float>(std::fmod(time, static_cast<double>(length_)));
}

namespace {

// Channels outside the mask keep the value passed in: mask 5 replaces x and z and leaves y.
Vector3 Override(Vector3 v, const AnimationClip::Track& track, float t) {
  if ((track.channels & 1) != 0) v.x = track.curves[0].Evaluate(t);
  if ((track.channels & 2) != 0) v.y = track.curves[1].Evaluate(t);
  if ((track.channels & 4) != 0) v.z = track.curves[2].Evaluate(t);
  return v;
}

Color Override(Color c, const AnimationClip::Track& track, float t) {
  float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
  for (int i = 0; i < 4; ++i) {
    if ((track.channels & (1 << i)) != 0) *ch[i] = track.curves[static_cast<std::size_t>(i)].Evaluate(t);
  }
  return c;
}

// The animated channels of `animated` over `c`.
Color Merge(Color c, const Color& animated, std::uint8_t channels) {
  if ((channels & 1) != 0) c.r = animated.r;
  if ((channels & 2) != 0) c.g = animated.g;
  if ((channels & 4) != 0) c.b = animated.b;
  if ((channels & 8) != 0) c.a = animated.a;
  return c;
}

}  // namespace

void AnimationClip::Sample(ClipBinding& binding, float t) const {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    const Track& track = tracks_[i];
    Transform* target = binding.TargetOf(i);
    // A track without a target is skipped and the rest still play.
    if (target == nullptr) continue;
    switch (track.kind) {
      case TrackKind::LocalPosition:
        target->set_localPosition(Override(target->localPosition(), track, t));
        break;
      case TrackKind::LocalScale:
        target->set_localScale(Override(target->localScale(), track, t));
        break;
      case TrackKind::Rotation:
        target->set_localRotationZ(track.curves[0].Evaluate(t));
        break;
      case TrackKind::Active: {
        const bool active = track.curves[0].Evaluate(t) >= 0.5f;
        GameObject* go = target->gameObject();
        // SetActive is called only on a real change, not on every sample.
        if (go->activeSelf() != active) go->SetActive(active);
        break;
      }
      case TrackKind::Float:
        if (track.floatSetter != nullptr)
          track.floatSetter(*target->gameObject(), track.curves[0].Evaluate(t));
        break;
      case TrackKind::Color:
        if (const ColorProperty* color = binding.ColorOf(i)) {
          // Starting from zero keeps the unanimated channels constant, so the comparison below
          // reacts to animated ones alone.
          const Color animated = Override(Color(0.0f, 0.0f, 0.0f, 0.0f), track, t);
          if (binding.ColorUnchanged(i, animated)) break;
          // Alpha-only components take just the alpha; others keep unanimated channels.
          color->Set(Merge(color->alphaOnly() ? Color::white() : color->Get(), animated, track.channels));
          binding.NoteColor(i, animated);
        }
        break;
    }
  }
}

}  // namespace engine
