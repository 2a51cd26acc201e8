/*
 * Collects property tracks in call order and copies them into an AnimationClip on Build, so the
 * builder can be extended and built again. Each property method adds a track, fills one curve per
 * animated channel and sets the matching bits in its channel mask, while Note follows the latest
 * key time. Smooth affects only the keys added after it, whereas Length and Loop may be called at
 * any point before Build.
 */
#include "engine/anim/ClipBuilder.h"

#include <algorithm>

namespace engine {

ClipBuilder::ClipBuilder(std::string name) : name_(std::move(name)) {}

ClipBuilder& ClipBuilder::Length(float seconds) {
  length_ = seconds;
  return *this;
}

ClipBuilder& ClipBuilder::Loop(bool loop) {
  loop_ = loop;
  return *this;
}

ClipBuilder& ClipBuilder::Smooth(bool smooth) {
  smooth_ = smooth;
  return *this;
}

Keyframe ClipBuilder::Key(float time, float value, KeyInterpolation interpolation) const {
  // Only Linear is replaced, so a key that asks for another interpolation keeps it while smoothing
  // is on.
  if (smooth_ && interpolation == KeyInterpolation::Linear) interpolation = KeyInterpolation::Smooth;
  return {time, value, interpolation};
}

// Keys may come in any order across tracks; the largest time wins, and it is never below 0.
void ClipBuilder::Note(float time) { lastKey_ = std::max(lastKey_, time); }

AnimationClip::Track& ClipBuilder::AddTrack(const std::string& path, AnimationClip::TrackKind kind) {
  // The returned reference lives in a vector, so it holds only until the next AddTrack call, which
  // may move the storage.
  AnimationClip::Track& t = tracks_.emplace_back();
  t.path = path;
  t.kind = kind;
  return t;
}

void ClipBuilder::AddFloat(AnimationClip::Track& track, int channel, FloatKeys keys) {
  std::vector<Keyframe> k;
  k.reserve(keys.size());
  for (const Keyframe& key : keys) {
    k.push_back(Key(key.time, key.value, key.interpolation));
    Note(key.time);
  }
  track.curves[static_cast<std::size_t>(channel)] = AnimationCurve(k);
  // Bits are added to those already set: channel 0 then channel 1 gives mask 3, and channel 3
  // alone gives 8.
  track.channels |= static_cast<std::uint8_t>(1 << channel);
}

ClipBuilder& ClipBuilder::Position(const std::string& path, std::initializer_list<VectorKey> keys) {
  AnimationClip::Track& t = AddTrack(path, AnimationClip::TrackKind::LocalPosition);
  std::vector<Keyframe> x, y, z;
  for (const VectorKey& key : keys) {
    x.push_back(Key(key.time, key.value.x, key.interpolation));
    y.push_back(Key(key.time, key.value.y, key.interpolation));
    z.push_back(Key(key.time, key.value.z, key.interpolation));
    Note(key.time);
  }
  t.curves[0] = AnimationCurve(x);
  t.curves[1] = AnimationCurve(y);
  t.curves[2] = AnimationCurve(z);
  // Bits 0, 1 and 2: x, y and z are all animated, each with its own curve over the same key times.
  t.channels = 7;
  return *this;
}

ClipBuilder& ClipBuilder::PositionX(const std::string& path, FloatKeys keys) {
  AddFloat(AddTrack(path, AnimationClip::TrackKind::LocalPosition), 0, keys);
  return *this;
}

ClipBuilder& ClipBuilder::PositionY(const std::string& path, FloatKeys keys) {
  AddFloat(AddTrack(path, AnimationClip::TrackKind::LocalPosition), 1, keys);
  return *this;
}

ClipBuilder& ClipBuilder::Scale(const std::string& path, FloatKeys keys) {
  AnimationClip::Track& t = AddTrack(path, AnimationClip::TrackKind::LocalScale);
  // The same keys fill two channels of one track, leaving bit 2 clear for z.
  AddFloat(t, 0, keys);
  AddFloat(t, 1, keys);
  return *this;
}

ClipBuilder& ClipBuilder::ScaleVector(const std::string& path, std::initializer_list<VectorKey> keys) {
  // Position appends exactly one track, so the last one is the track just made and only its kind
  // has to change.
  Position(path, keys);
  tracks_.back().kind = AnimationClip::TrackKind::LocalScale;
  return *this;
}

ClipBuilder& ClipBuilder::ScaleX(const std::string& path, FloatKeys keys) {
  AddFloat(AddTrack(path, AnimationClip::TrackKind::LocalScale), 0, keys);
  return *this;
}

ClipBuilder& ClipBuilder::ScaleY(const std::string& path, FloatKeys keys) {
  AddFloat(AddTrack(path, AnimationClip::TrackKind::LocalScale), 1, keys);
  return *this;
}

ClipBuilder& ClipBuilder::Rotation(const std::string& path, FloatKeys keys) {
  AddFloat(AddTrack(path, AnimationClip::TrackKind::Rotation), 0, keys);
  return *this;
}

ClipBuilder& ClipBuilder::Tint(const std::string& path, std::initializer_list<ColorKey> keys) {
  // With a null binder, ClipBinding::ColorOf falls back to searching the registered types.
  return TintWith(path, keys, nullptr);
}

ClipBuilder& ClipBuilder::Alpha(const std::string& path, FloatKeys keys) {
  return AlphaWith(path, keys, nullptr);
}

ClipBuilder& ClipBuilder::TintWith(const std::string& path, std::initializer_list<ColorKey> keys,
                                   AnimationClip::ColorBinder binder) {
  AnimationClip::Track& t = AddTrack(path, AnimationClip::TrackKind::Color);
  t.colorBinder = binder;
  // Each colour key is split into four float keys at the same time, one per channel, because
  // curves hold single values.
  std::vector<Keyframe> ch[4];
  for (const ColorKey& key : keys) {
    const float v[4] = {key.value.r, key.value.g, key.value.b, key.value.a};
    for (int i = 0; i < 4; ++i) ch[i].push_back(Key(key.time, v[i], key.interpolation));
    Note(key.time);
  }
  for (std::size_t i = 0; i < 4; ++i) t.curves[i] = AnimationCurve(ch[i]);
  t.channels = 15;
  return *this;
}

ClipBuilder& ClipBuilder::AlphaWith(const std::string& path, FloatKeys keys,
                                    AnimationClip::ColorBinder binder) {
  AnimationClip::Track& t = AddTrack(path, AnimationClip::TrackKind::Color);
  t.colorBinder = binder;
  // Alpha is channel 3, the slot it also has in a tint track; the red, green and blue bits stay
  // clear.
  AddFloat(t, 3, keys);
  return *this;
}

ClipBuilder& ClipBuilder::Active(const std::string& path, std::initializer_list<ActiveKey> keys) {
  AnimationClip::Track& t = AddTrack(path, AnimationClip::TrackKind::Active);
  std::vector<Keyframe> k;
  for (const ActiveKey& key : keys) {
    // Constant keys hold their value until the next one, so the flag switches between 0 and 1 with
    // no values between, whatever Smooth was set to.
    k.push_back({key.time, key.active ? 1.0f : 0.0f, KeyInterpolation::Constant});
    Note(key.time);
  }
  t.curves[0] = AnimationCurve(k);
  t.channels = 1;
  return *this;
}

ClipBuilder& ClipBuilder::Float(const std::string& path, AnimationClip::FloatSetter setter, FloatKeys keys) {
  AnimationClip::Track& t = AddTrack(path, AnimationClip::TrackKind::Float);
  t.floatSetter = setter;
  AddFloat(t, 0, keys);
  return *this;
}

AnimationClip ClipBuilder::Build() const {
  // length_ starts at -1, so any Length of 0 or more wins. Without one, keys at 0 and 0.3 give a
  // clip of 0.3 seconds.
  return AnimationClip(name_, length_ >= 0.0f ? length_ : lastKey_, loop_, tracks_);
}

}  // namespace engine
