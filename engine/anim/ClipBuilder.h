#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ColorBindings.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

// Builds an AnimationClip in code, one property track per call:
//
//   AnimationClip show = ClipBuilder("popup_show")
//       .Scale("", {{0.0f, 0.8f}, {0.3f, 1.0f}})
//       .Alpha("Panel", {{0.0f, 0.0f}, {0.2f, 1.0f}})
//       .Active("Glow", {{0.0f, false}, {0.25f, true}})
//       .Build();
//
// Paths name descendants below the animated object ("" is the object itself).
// The clip lasts until its last key unless Length says otherwise. Keys are
// linear unless they say otherwise or Smooth() is on.
class ClipBuilder {
 public:
  struct VectorKey {
    float time = 0.0f;
    Vector3 value;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
  };
  struct ColorKey {
    float time = 0.0f;
    engine::Color value;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
  };
  struct ActiveKey {
    float time = 0.0f;
    bool active = true;
  };
  using FloatKeys = std::initializer_list<Keyframe>;

  explicit ClipBuilder(std::string name);

  ClipBuilder& Length(float seconds);
  ClipBuilder& Loop(bool loop = true);
  // Linear keys of the tracks that follow become smooth (Hermite).
  ClipBuilder& Smooth(bool smooth = true);

  ClipBuilder& Position(const std::string& path, std::initializer_list<VectorKey> keys);
  ClipBuilder& PositionX(const std::string& path, FloatKeys keys);
  ClipBuilder& PositionY(const std::string& path, FloatKeys keys);
  // Uniform scale of x and y (z is left alone).
  ClipBuilder& Scale(const std::string& path, FloatKeys keys);
  ClipBuilder& ScaleVector(const std::string& path, std::initializer_list<VectorKey> keys);
  ClipBuilder& ScaleX(const std::string& path, FloatKeys keys);
  ClipBuilder& ScaleY(const std::string& path, FloatKeys keys);
  ClipBuilder& Rotation(const std::string& path, FloatKeys keys);
  // Colour and alpha of the object's coloured component: the first registered
  // type found (ColorBindings), or exactly T with the typed forms.
  ClipBuilder& Tint(const std::string& path, std::initializer_list<ColorKey> keys);
  ClipBuilder& Alpha(const std::string& path, FloatKeys keys);
  template <typename T>
  ClipBuilder& Tint(const std::string& path, std::initializer_list<ColorKey> keys) {
    return TintWith(path, keys, &ColorBindings::Bind<T>);
  }
  template <typename T>
  ClipBuilder& Alpha(const std::string& path, FloatKeys keys) {
    return AlphaWith(path, keys, &ColorBindings::Bind<T>);
  }
  ClipBuilder& Active(const std::string& path, std::initializer_list<ActiveKey> keys);
  // Any float of the object, e.g. an image's fill amount.
  ClipBuilder& Float(const std::string& path, AnimationClip::FloatSetter setter, FloatKeys keys);

  AnimationClip Build() const;
  operator AnimationClip() const { return Build(); }  // NOLINT: a builder reads as its clip

 private:
  ClipBuilder& TintWith(const std::string& path, std::initializer_list<ColorKey> keys,
                        AnimationClip::ColorBinder binder);
  ClipBuilder& AlphaWith(const std::string& path, FloatKeys keys, AnimationClip::ColorBinder binder);
  AnimationClip::Track& AddTrack(const std::string& path, AnimationClip::TrackKind kind);
  void AddFloat(AnimationClip::Track& track, int channel, FloatKeys keys);
  Keyframe Key(float time, float value, KeyInterpolation interpolation) const;
  void Note(float time);

  std::string name_;
  float length_ = -1.0f;
  float lastKey_ = 0.0f;
  bool loop_ = false;
  bool smooth_ = false;
  std::vector<AnimationClip::Track> tracks_;
};

}  // namespace engine
