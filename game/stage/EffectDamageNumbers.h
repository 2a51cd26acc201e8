#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Color.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace Vellmora {

class EffectBrickDamage;

// The damage numbers in play, posed together once a frame from their clip.
// Thousands pop at once when many balls are in flight; played one animator
// each, every number cost a handful of handle look-ups, a colour read-back and
// a wait check per frame. Here each number's pieces are found once (the first
// time it plays) and kept as plain pointers: the number's pieces are its own
// children, which live as long as it does, and it leaves this list when it is
// hidden or destroyed (its OnDisable).
class EffectDamageNumbers {
 public:
  // Clips with more tracks than this are played by the number's animator instead.
  static constexpr std::size_t MAX_TRACKS = 6;

  // A number's clip tracks bound to its own pieces.
  struct Binding {
    struct Piece {
      const engine::AnimationClip::Track* track = nullptr;
      engine::Transform* target = nullptr;
      engine::Component* colored = nullptr;  // colour tracks: the coloured component
      engine::ColorProperty color;
    };
    const engine::AnimationClip* clip = nullptr;
    std::array<Piece, MAX_TRACKS> pieces{};
    std::uint8_t count = 0;
  };

  void Reserve(std::size_t nRoom_);
  // Starts the number's play from the clip's start, posed at once. False when
  // the binding cannot be played here (the caller plays it another way).
  bool Play(EffectBrickDamage& effect_, const Binding& binding_, float nSpeed_, bool bUnscaled_);
  // The number leaves the list (it was hidden or destroyed); nothing when not listed.
  void Remove(EffectBrickDamage& effect_);
  // Poses every number at its next time; those posed past one pass of their
  // clip last frame hide (the frame its animator would have seen the end).
  void Advance(float nScaledDelta_, float nUnscaledDelta_);
  std::size_t playing() const { return _listPlaying.size(); }

  // Binds the clip's tracks below root_ (false when a track has no target or there are too many).
  static bool Bind(engine::Transform* root_, const engine::AnimationClip* clip_, Binding& out_);

 private:
  struct Entry {
    EffectBrickDamage* effect = nullptr;
    const Binding* binding = nullptr;
    std::array<engine::Color, MAX_TRACKS> base{};  // each colour track's colour at the start of the play
    // Each colour track's last written colour: a number's fade holds still for
    // most of its play, and an unchanged colour is not written again (the
    // text is cold in memory; the write was the pose's dearest part).
    std::array<engine::Color, MAX_TRACKS> written{};
    std::uint8_t still = 0;  // colour tracks the last pose did not write: not fetched ahead
    double time = 0.0;       // as the animator counts it, so that a number ends on the same frame
    float speed = 1.0f;
    bool unscaled = false;
    bool fresh = true;   // posed at its start this frame; advances from the next
    bool ended = false;  // posed at its end: hides at the next advance
  };

  static void Pose(Entry& entry_, float nTime_, bool bFirst_);
  void Prefetch(std::size_t nIndex_, std::size_t nCount_) const;

  std::vector<Entry> _listPlaying;
  std::vector<EffectBrickDamage*> _listEnding;
  bool _bAdvancing = false;
};

}  // namespace Vellmora
