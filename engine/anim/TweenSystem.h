#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/TweenRecord.h"
#include "engine/core/System.h"

namespace engine {

// Runs every tween, in OnAnimate (after Update and routines). Tweens advance
// with scaled game time unless a tween asks for unscaled time. A tween started
// before OnAnimate advances in the same frame; one started during the pass (in
// a completion callback) from the next frame. Completion callbacks fire in the
// order the tweens were started.
//
// The host owns the system and registers it: rt.AddSystem(&tweens, TweenSystem::kOrder).
// Records are pooled in fixed blocks: once the pool has grown to the number of
// tweens alive at once, starting and running tweens allocates nothing.
class TweenSystem : public System {
 public:
  static constexpr int kOrder = 100;  // before animators and particles

  explicit TweenSystem(std::size_t reserve = 256);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system new tweens start on: the most recently made one that still exists.
  static TweenSystem* Current();

  void OnAnimate() override;
  // One pass with explicit time steps (what OnAnimate does with the frame's deltas).
  void Advance(float scaledDelta, float unscaledDelta);

  std::size_t activeCount() const { return live_; }

  // --- used by Tween handles ---
  TweenRecord& Spawn(std::uint32_t& index, std::uint32_t& generation);
  TweenRecord* Find(std::uint32_t index, std::uint32_t generation);
  // Ends a tween. Completing sets its end value and fires its callback.
  void Kill(std::uint32_t index, bool complete);
  // Tweens on target (or, for a game object, on any of its components).
  int KillTarget(const Object* target, bool complete);
  int CountTarget(const Object* target) const;
  void KillAll(bool complete);

 private:
  static constexpr std::size_t kBlock = 128;
  using Block = std::array<TweenRecord, kBlock>;

  TweenRecord& Rec(std::uint32_t index) { return (*blocks_[index / kBlock])[index % kBlock]; }
  const TweenRecord& Rec(std::uint32_t index) const { return (*blocks_[index / kBlock])[index % kBlock]; }
  void Grow();
  // Advances one tween; returns true when it has finished.
  bool Step(TweenRecord& r, float dt);
  void Begin(TweenRecord& r);
  void Apply(TweenRecord& r, float passFraction);
  void Finish(std::uint32_t index);
  void Retire(TweenRecord& r);
  void Compact();
  bool Matches(const TweenRecord& r, const Object* target) const;

  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;  // in start order; may hold dead entries until compacted
  std::size_t live_ = 0;
  bool hasDead_ = false;
  int passDepth_ = 0;
};

}  // namespace engine
