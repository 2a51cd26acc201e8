/*
 * Keeps tween records in a pool and moves the active ones forward once per pass. Spawn takes a
 * free slot and appends its index to the active list; Advance walks that list, where Step handles
 * target death, pause, delay and loops and Apply writes the value. An ended tween is retired at
 * once, but its index stays in the list until Compact returns it to the free list. Compaction
 * waits until no pass is running, because passes walk the list by position while callbacks may
 * start or end tweens.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A function-local static is created on first use, so a system constructed during static
// initialisation finds the list ready.
std::vector<TweenSystem*>& Instances() {
  static std::vector<TweenSystem*> instances;
  return instances;
}
}  // namespace

TweenSystem::TweenSystem(std::size_t reserve) {
  while (blocks_.size() * kBlock < reserve) Grow();
  // Reserving ahead keeps the active list from allocating until more entries than this are in it,
  // dead ones included.
  active_.reserve(std::max<std::size_t>(reserve, kBlock));
  Instances().push_back(this);
}

TweenSystem::~TweenSystem() {
  // Removal is by value, so systems may be destroyed in any order; Current() then falls back to
  // the newest one left.
  std::erase(Instances(), this);
  if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveSystem(this);
}

TweenSystem* TweenSystem::Current() { return Instances().empty() ? nullptr : Instances().back(); }

// Each block is a separate heap allocation, so growing moves no existing record, and references
// held across a callback that starts tweens stay valid.
void TweenSystem::Grow() {
  const auto base = static_cast<std::uint32_t>(blocks_.size() * kBlock);
  blocks_.push_back(std::make_unique<Block>());
  // Room for every index in the pool, so returning slots in Compact does not allocate.
  free_.reserve(blocks_.size() * kBlock);
  // Hand out low indices first.
  for (std::uint32_t i = kBlock; i > 0; --i) free_.push_back(base + i - 1);
}

TweenRecord& TweenSystem::Spawn(std::uint32_t& index, std::uint32_t& generation) {
  // Tweens killed outside a pass still hold their slots. Reclaim those before growing, but not
  // during a pass, whose loop would lose its place.
  if (free_.empty() && hasDead_ && passDepth_ == 0) Compact();
  if (free_.empty()) Grow();
  index = free_.back();
  free_.pop_back();
  TweenRecord& r = Rec(index);
  r.state = TweenRecord::State::Active;
  generation = r.generation;
  active_.push_back(index);
  ++live_;
  return r;
}

TweenRecord* TweenSystem::Find(std::uint32_t index, std::uint32_t generation) {
  if (index >= blocks_.size() * kBlock) return nullptr;
  TweenRecord& r = Rec(index);
  // Records start at generation 1 and a default handle holds 0, so a handle that was never started
  // does not match a fresh record.
  return (r.generation == generation && r.state == TweenRecord::State::Active) ? &r : nullptr;
}

// Puts every field back to its default, which Start relies on. The slot is not free yet: its index
// is still in active_, and handing it out now would list it twice. Clearing the point vectors
// keeps their capacity for the next path.
void TweenSystem::Retire(TweenRecord& r) {
  r.state = TweenRecord::State::Dead;
  ++r.generation;  // handles stop resolving at once
  r.get.reset();
  r.set.reset();
  r.onComplete.reset();
  r.target.reset();
  r.pathPoints.clear();
  r.pathScratch.clear();
  r.path.Clear();
  r.hasTarget = r.started = r.unscaled = r.paused = r.isPath = r.alphaOnly = false;
  r.ease = Easing::kDefault;
  r.loopType = LoopType::Restart;
  r.loops = 1;
  r.loopsDone = 0;
  r.duration = r.delayLeft = r.elapsed = 0.0f;
  r.from = r.to = TweenValue{};
  --live_;
  hasDead_ = true;
}

// Closes the gaps in place and keeps start order: {4, 7, 9} with 7 dead becomes {4, 9}, and 7 goes
// to the free list. The write position cannot overtake the read position.
void TweenSystem::Compact() {
  if (!hasDead_) return;
  std::size_t out = 0;
  for (std::uint32_t index : active_) {
    TweenRecord& r = Rec(index);
    if (r.state == TweenRecord::State::Active) {
      active_[out++] = index;
    } else {
      r.state = TweenRecord::State::Free;
      free_.push_back(index);
    }
  }
  active_.resize(out);
  hasDead_ = false;
}

void TweenSystem::OnAnimate() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
  ++passDepth_;
  // Tweens started during the pass (by callbacks) wait for the next one.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read by position, not through an iterator, since a callback that starts a tween may
    // reallocate active_.
    const std::uint32_t index = active_[i];
    TweenRecord& r = Rec(index);
    if (r.state != TweenRecord::State::Active) continue;
    const bool done = Step(r, r.unscaled ? unscaledDelta : scaledDelta);
    // A tween already retired during Step must not be finished again, or live_ would be counted
    // down twice.
    if (done && r.state == TweenRecord::State::Active) Finish(index);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void TweenSystem::Begin(TweenRecord& r) {
  r.started = true;
  if (r.get) r.from = r.get();
  // Only the alpha was asked for, so the rest of the end value is taken from the start: from (1,
  // 0.5, 0, 1) with alpha 0 the end becomes (1, 0.5, 0, 0).
  if (r.alphaOnly) {
    const float alpha = r.to.v[3];
    r.to = r.from;
    r.to.v[3] = alpha;
  }
  if (r.isPath) {
    r.pathScratch.clear();
    r.pathScratch.push_back(r.from.AsVector3());
    r.pathScratch.insert(r.pathScratch.end(), r.pathPoints.begin(), r.pathPoints.end());
    r.path.Build(r.pathScratch);
  }
}

void TweenSystem::Apply(TweenRecord& r, float passFraction) {
  // Odd passes of a yoyo run backwards. Mirroring before the ease makes the way back retrace the
  // same curve: 0.25 into the second pass is eased as 0.75.
  if (r.loopType == LoopType::Yoyo && (r.loopsDone & 1) != 0) passFraction = 1.0f - passFraction;
  const float e = Easing::Evaluate(r.ease, passFraction);
  if (!r.set) return;
  if (r.isPath) {
    r.set(TweenValue(r.path.PointAtDistanceFraction(e)));
  } else {
    r.set(TweenValue::Lerp(r.from, r.to, e));
  }
}

bool TweenSystem::Step(TweenRecord& r, float dt) {
  // Checked ahead of the pause, so a paused tween is dropped too once its target is gone.
  if (r.hasTarget && !r.target) {
    Retire(r);  // the target died: dropped without its callback
    return false;
  }
  if (r.paused) return false;
  if (r.delayLeft > 0.0f) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0.0f) return false;
    // With 0.010 s of delay left and a step of 0.016 s, delayLeft becomes -0.006 and the tween
    // advances by 0.006 s.
    dt = -r.delayLeft;  // the rest of the frame goes to the tween
    r.delayLeft = 0.0f;
  }
  if (!r.started) {
    Begin(r);
    if (r.state != TweenRecord::State::Active) return false;
  }
  // Handled apart, because the loop below would not end for an endless tween of zero length and
  // the division would fail. Counting as the last pass gives the right end: a yoyo of two loops
  // finishes back at its start value. An endless one finishes after this single step.
  if (r.duration <= 0.0f) {
    r.loopsDone = r.loops > 0 ? r.loops - 1 : 0;
    Apply(r, 1.0f);
    return true;
  }
  r.elapsed += dt;
  // One long step may cross several passes. With duration 0.5, three loops and elapsed at 1.1, two
  // passes are taken off, leaving 0.1 in the last one, which is applied as 0.2.
  while (r.elapsed >= r.duration) {
    if (r.loops >= 0 && r.loopsDone + 1 >= r.loops) {
      Apply(r, 1.0f);
      return true;
    }
    r.elapsed -= r.duration;
    ++r.loopsDone;
  }
  Apply(r, r.elapsed / r.duration);
  return false;
}

void TweenSystem::Finish(std::uint32_t index) {
  TweenRecord& r = Rec(index);
  // Moved out first because Retire clears it. Retiring before the call means the tween's handle
  // already reads inactive inside the callback.
  SmallFunction<void()> callback = std::move(r.onComplete);
  Retire(r);
  if (callback) callback();
}

void TweenSystem::Kill(std::uint32_t index, bool complete) {
  if (index >= blocks_.size() * kBlock) return;
  TweenRecord& r = Rec(index);
  if (r.state != TweenRecord::State::Active) return;
  // Completing cannot write to a dead target, so such a tween is dropped without its callback.
  if (!complete || (r.hasTarget && !r.target)) {
    Retire(r);
    return;
  }
  // A tween still in its delay has no start value, fade colour or built path yet, and Apply needs
  // them.
  if (!r.started) Begin(r);
  if (r.state != TweenRecord::State::Active) return;
  // Jump to the last pass so that a yoyo ends on the proper side. An endless tween keeps its count
  // and stops at the end of its current pass.
  if (r.loops > 0) r.loopsDone = r.loops - 1;
  Apply(r, 1.0f);
  if (r.state == TweenRecord::State::Active) Finish(index);
}

bool TweenSystem::Matches(const TweenRecord& r, const Object* target) const {
  if (r.state != TweenRecord::State::Active || !r.hasTarget) return false;
  const Object* t = r.target.get();
  if (t == nullptr) return false;
  if (t == target) return true;
  // A game object also matches tweens on its components; a component given as target matches only
  // itself.
  const auto* go = dynamic_cast<const GameObject*>(target);
  const auto* c = dynamic_cast<const Component*>(t);
  return go != nullptr && c != nullptr && c->gameObject() == go;
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  int killed = 0;
  ++passDepth_;  // callbacks may start tweens; they are not ours to kill
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    // Checked as the loop reaches each entry, so a tween that an earlier callback ended is neither
    // killed again nor counted.
    if (!Matches(Rec(index), target)) continue;
    Kill(index, complete);
    ++killed;
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
  return killed;
}

int TweenSystem::CountTarget(const Object* target) const {
  int n = 0;
  for (std::uint32_t index : active_) n += Matches(Rec(index), target) ? 1 : 0;
  return n;
}

void TweenSystem::KillAll(bool complete) {
  ++passDepth_;
  // The count is fixed up front, so tweens started by completion callbacks survive.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) Kill(active_[i], complete);
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

}  // namespace engine
