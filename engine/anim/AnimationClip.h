#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ColorProperty.h"

namespace engine {

class ClipBinding;
class GameObject;

// Keyframed values over time for one object and its descendants, named by
// their path below the animated object ("" is the object itself, "Panel/Icon"
// a grandchild). Built in code with ClipBuilder; immutable once built, so
// many animators may share one clip.
class AnimationClip {
 public:
  enum class TrackKind : std::uint8_t {
    LocalPosition,  // channels x, y, z
    LocalScale,     // channels x, y, z
    Rotation,       // channel 0: local z angle in degrees
    Color,          // channels r, g, b, a of the object's coloured component
    Active,         // channel 0: active when >= 0.5
    Float,          // channel 0, written through a setter
  };
  // Finds the coloured component on an object (null property when there is none).
  using ColorBinder = ColorProperty (*)(GameObject&);
  using FloatSetter = void (*)(GameObject&, float);

  struct Track {
    std::string path;
    TrackKind kind = TrackKind::LocalPosition;
    std::uint8_t channels = 0;  // bit i: curves[i] is animated
    std::array<AnimationCurve, 4> curves;
    ColorBinder colorBinder = nullptr;  // Color tracks; null: the registered colour types
    FloatSetter floatSetter = nullptr;  // Float tracks
  };

  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop, std::vector<Track> tracks);

  const std::string& name() const { return name_; }
  // Seconds; never below one frame at 60 Hz, so normalised time always advances.
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<Track>& tracks() const { return tracks_; }

  // The clip's local time for a time since the start: wrapped when looping, else held at the end.
  float WrapTime(double time) const;
  // Writes the pose at clip time t to the objects bound in binding.
  void Sample(ClipBinding& binding, float t) const;

  static constexpr float kMinLength = 1.0f / 60.0f;

 private:
  std::string name_;
  float length_ = kMinLength;
  bool loop_ = false;
  std::vector<Track> tracks_;
};

}  // namespace engine
