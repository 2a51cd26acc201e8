#pragma once
#include <vector>

#include "engine/anim/ColorProperty.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class AnimationClip;

// The objects one clip drives below one animated object, found by path the
// first time they are needed and again whenever one has died. Paths that find
// nothing are skipped (and looked for again later).
class ClipBinding {
 public:
  void Reset(Transform* root, const AnimationClip* clip);
  // Room for a clip of this many tracks, so that binding it later allocates nothing.
  void Reserve(std::size_t tracks) { slots_.reserve(tracks); }
  bool boundTo(const Transform* root, const AnimationClip* clip) const {
    return root_ == root && clip_ == clip;
  }

  Transform* TargetOf(std::size_t track);
  const ColorProperty* ColorOf(std::size_t track);

  // Colour tracks write only when their animated channels change within a
  // play: reading a renderer back every frame while a fade holds still would
  // touch thousands of them for nothing. Forget() (a new play) makes every
  // colour track write at its next sample.
  bool ColorUnchanged(std::size_t track, const Color& animated) const;
  void NoteColor(std::size_t track, const Color& animated);
  void Forget();

 private:
  struct Slot {
    Ref<Transform> target;
    ColorProperty color;
    bool colorTried = false;
    bool colorWritten = false;
    Color lastColor;
  };
  Ref<Transform> root_;
  const AnimationClip* clip_ = nullptr;
  std::vector<Slot> slots_;
};

}  // namespace engine
