/*
 * Runs the life of particles. Advance first ages and moves the live ones, then hands the elapsed
 * slice of the duration to EmitOver, which calls Spawn for the steady rate and for bursts. Play,
 * Stop and Pause only change state_ and emitting_, so a stopped system goes on moving its
 * remaining particles until they die. Restart seeds rng_ before anything is drawn for the new
 * play. Enabling joins the live list; disabling leaves it and drops the particles.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943f;
// Floor for the pass length: with a duration of 0, the loop in Advance would never use up its
// step.
constexpr float kMinDuration = 0.01f;

Vector2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// Mixes the bits of i, then keeps 24 of them, which a float holds exactly: 0 becomes -1 and
// 0xFFFFFF becomes 1.
float Hash(std::int32_t i) {
  auto h = static_cast<std::uint32_t>(i) * 0x9E3779B1u;
  h ^= h >> 15;
  h *= 0x85EBCA77u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFFFFu) / 8388607.5f - 1.0f;  // -1..1
}

// Smooth 1D value noise in -1..1 with one new value per unit of x.
float ValueNoise(float x) {
  const float f = std::floor(x);
  const float u = x - f;
  // Smoothstep weight: its slope is 0 at both ends, so neighbouring segments join without a kink.
  const float s = u * u * (3.0f - 2.0f * u);
  const auto i = static_cast<std::int32_t>(f);
  return Hash(i) + (Hash(i + 1) - Hash(i)) * s;
}

// Seeds for systems that pick their own. A stream apart from the engine's
// Random, so showing an effect never shifts the game's own draws; it starts
// over with each runtime, so a run is repeatable.
std::uint32_t NextAutoSeed() {
  static const Runtime* runtime = nullptr;
  static std::int64_t lastFrame = -1;
  static std::uint32_t state = 0;
  const Runtime* now = Runtime::TryCurrent();
  const std::int64_t frame = Time::frameCount();
  // A new runtime may sit at the old one's address, so a frame count that runs backwards also
  // restarts the stream.
  if (now != runtime || frame < lastFrame) {
    runtime = now;
    state = 0x9E3779B9u ^ (now != nullptr ? now->options().seed.value_or(0u) : 0u);
  }
  lastFrame = frame;
  state += 0x6D2B79F5u;  // splitmix-style: a well-mixed value per step
  std::uint32_t z = state;
  z = (z ^ (z >> 15)) * 0x2C1B3C6Du;
  z = (z ^ (z >> 12)) * 0x297A2D39u;
  return z ^ (z >> 15);
}

// Asks each system about itself only, since the recursion here already visits the descendants.
// Objects without a system are still searched below.
bool AnyAlive(const Transform* t) {
  for (int i = 0; i < t->childCount(); ++i) {
    const Transform* child = t->GetChild(i);
    if (const auto* ps = child->gameObject()->GetComponent<ParticleSystem>();
        ps != nullptr && ps->IsAlive(false)) {
      return true;
    }
    if (AnyAlive(child)) return true;
  }
  return false;
}

template <typename F>
void WalkChildren(Transform* t, F& f) {
  for (int i = 0; i < t->childCount(); ++i) {
    Transform* child = t->GetChild(i);
    if (auto* ps = child->gameObject()->GetComponent<ParticleSystem>()) f(*ps);
    WalkChildren(child, f);
  }
}

}  // namespace

LiveList<ParticleSystem>& ParticleSystem::live() {
  static LiveList<ParticleSystem> list;
  return list;
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  f(*this);
  if (withChildren) WalkChildren(transform(), f);
}

// Needs a non-zero rng_: xorshift turns 0 into 0 for good, which is why Restart replaces a zero
// seed. The upper 24 bits give 0..1 with both ends possible.
float ParticleSystem::NextFloat() {
  // xorshift32: cheap, and each system has its own sequence.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 16777215.0f;
}

// Leaves particles_ alone, so those still alive after a StopEmitting carry on beside the new ones.
void ParticleSystem::Restart() {
  state_ = State::Playing;
  emitting_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  rng_ = autoSeed_ ? NextAutoSeed() : seed_;
  if (rng_ == 0) rng_ = 0x6D2B79F5u;
  // The delay takes the first draw after seeding, so a fixed seed repeats the delay as well as the
  // particles.
  delayLeft_ = std::max(0.0f, Draw(main_.startDelay));
  particles_.reserve(static_cast<std::size_t>(PeakParticles()));
}

// Particles added through Emit are not counted, so they may still grow the list.
int ParticleSystem::PeakParticles() const {
  // Room for the most particles the settings can have alive at once, so that
  // a play never grows the list, but no more: effects come in thousands, and a
  // list sized for maxParticles each scatters a few live particles over
  // megabytes that every frame then walks.
  const int cap = std::max(main_.maxParticles, 0);
  const float lifetime = std::max({main_.startLifetime.min, main_.startLifetime.max, 0.0f});
  const float duration = std::max(main_.duration, kMinDuration);
  double peak = 2.0;  // the emission carry and one step of slack
  if (emission_.enabled) {
    peak += std::max(emission_.rateOverTime, 0.0f) * (static_cast<double>(lifetime) + 0.1);
    // Bursts of every pass a particle may live through.
    const double passes = main_.loop ? std::ceil(static_cast<double>(lifetime) / duration) + 1.0 : 1.0;
    for (const Burst& b : emission_.bursts) {
      peak += passes * std::max(1, b.cycles) * std::ceil(std::max({b.count.min, b.count.max, 0.0f}));
    }
  }
  // Compared as double before the cast, so a huge rate or lifetime yields the cap instead of
  // overflowing int.
  return peak >= static_cast<double>(cap) ? cap : static_cast<int>(peak);
}

void ParticleSystem::Play(bool withChildren) {
  // Each system acts on its own state: one call can resume a paused parent and start a stopped
  // child.
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Paused) {
      ps.state_ = State::Playing;
    } else if (ps.state_ == State::Stopped) {
      ps.Restart();
    }
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
    ps.state_ = State::Stopped;
    ps.emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
    // A stopped system stays stopped, so its leftover particles cannot be frozen this way.
    if (ps.state_ == State::Playing) ps.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (state_ != State::Stopped || !particles_.empty()) return true;
  return withChildren && AnyAlive(transform());
}

void ParticleSystem::Emit(int count) {
  if (rng_ == 0) rng_ = 0x6D2B79F5u;
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the cap the particle is lost, not postponed: EmitOver has already taken it off the carry.
  // No random numbers are drawn for it.
  if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
  Vector2 pos{};
  Vector2 dir{0.0f, 1.0f};
  if (shape_.enabled) {
    switch (shape_.shapeType) {
      case ShapeType::Point:
        dir = Direction(NextFloat() * shape_.arc);
        break;
      case ShapeType::Circle: {
        const float a = NextFloat() * shape_.arc;
        // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the disc. Without it they would crowd the centre.
        const float r = shape_.emitFromEdge ? shape_.radius : shape_.radius * std::sqrt(NextFloat());
        dir = Direction(a);
        pos = dir * r;
        break;
      }
      case ShapeType::Cone: {
        // Across the base; directions fan out with the distance from the middle.
        const float u = NextFloat() * 2.0f - 1.0f;
        pos = {u * shape_.radius, 0.0f};
        // With an angle of 25, the right end of the base (u = 1) aims at 65 degrees and the left
        // end at 115, so particles lean outwards.
        dir = Direction(90.0f - u * shape_.angle);
        break;
      }
      case ShapeType::Box:
        // Only the position is drawn; the direction stays +y unless randomDirection is set.
        pos = {(NextFloat() - 0.5f) * shape_.boxSize.x, (NextFloat() - 0.5f) * shape_.boxSize.y};
        break;
    }
    if (shape_.randomDirection) dir = Direction(NextFloat() * 360.0f);
  }
  Particle p;
  // The number and order of draws decide what a seed produces; adding or moving one changes the
  // particles that follow.
  Vector2 velocity = dir * Draw(main_.startSpeed);
  p.startSize = Draw(main_.startSize);
  p.rotation = Draw(main_.startRotation);
  p.angularVelocity = Draw(rotationOverLifetime_.angularVelocity);
  p.lifetime = std::max(Draw(main_.startLifetime), 1e-4f);
  p.startColor = Color::Lerp(main_.startColor.min, main_.startColor.max, NextFloat());
  p.noiseOffset = NextFloat() * 1024.0f;
  if (main_.simulationSpace == SimulationSpace::World) {
    // Emitted where the object is now; the object moving later leaves them behind.
    Transform* t = transform();
    const Transform::Affine& m = t->worldMatrix();
    p.position = {m.a * pos.x + m.c * pos.y + m.tx, m.b * pos.x + m.d * pos.y + m.ty, t->worldZ()};
    // Velocity takes the matrix without its translation, because it is a direction and not a
    // place.
    velocity = {m.a * velocity.x + m.c * velocity.y, m.b * velocity.x + m.d * velocity.y};
    // The root of the area factor stands in for a single scale: an object scaled 2 by 8 enlarges
    // particles 4 times. The absolute value covers mirrored objects.
    p.startSize *= std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    p.rotation += t->rotationZ();
  } else {
    p.position = {pos.x, pos.y, 0.0f};
  }
  p.velocity = velocity;
  p.size = p.startSize;
  p.color = p.startColor;
  particles_.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to) {
  if (!emission_.enabled) return;
  // The fraction carries over between steps: at 10 per second and steps of 0.016, each adds 0.16,
  // so the seventh step reaches 1.12, spawns one and keeps 0.12.
  emitCarry_ += emission_.rateOverTime * (to - from);
  const int n = static_cast<int>(std::floor(emitCarry_));
  emitCarry_ -= static_cast<float>(n);
  for (int i = 0; i < n; ++i) Spawn();
  for (const Burst& b : emission_.bursts) {
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      const float at = b.time + static_cast<float>(c) * b.interval;
      // The window includes from but not to, so a burst on the border of two steps fires once. One
      // timed at or past the duration never fires.
      if (at < from || at >= to) continue;
      const int count = static_cast<int>(std::floor(Draw(b.count)));
      for (int i = 0; i < count; ++i) Spawn();
    }
  }
}

void ParticleSystem::UpdateParticles(float dt) {
  // In place and with the modules' switches read once: thousands of particles
  // run through here every frame.
  const float drag = std::clamp(1.0f - main_.drag * dt, 0.0f, 1.0f);
  const Vector2 gravity = main_.gravity * dt;
  const bool noise = noise_.enabled;
  const bool rotation = rotationOverLifetime_.enabled;
  const bool color = colorOverLifetime_.enabled;
  const bool size = sizeOverLifetime_.enabled;
  Particle* all = particles_.data();
  const std::size_t count = particles_.size();
  // Survivors move down over the dead in their original order; out never passes i, so no unread
  // particle is overwritten.
  std::size_t out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Particle& p = all[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity;
    p.velocity *= drag;
    Vector2 v = p.velocity;
    if (noise) {
      const float x = p.noiseOffset + p.age * noise_.frequency;
      // Added to the local v and not to p.velocity, so the drift does not build up or suffer drag.
      // The offset of 517.3 makes y read a different stretch of noise from x.
      v += Vector2{ValueNoise(x), ValueNoise(x + 517.3f)} * noise_.strength;
    }
    p.position.x += v.x * dt;
    p.position.y += v.y * dt;
    if (rotation) p.rotation += p.angularVelocity * dt;
    const float life = p.age / p.lifetime;
    // Colour and size are worked out from the start values each time, so the multipliers do not
    // compound from frame to frame.
    p.color = color ? p.startColor * colorOverLifetime_.color.Evaluate(life) : p.startColor;
    p.size = size ? p.startSize * sizeOverLifetime_.size.Evaluate(life) : p.startSize;
    if (out != i) all[out] = p;
    ++out;
  }
  particles_.resize(out);
}

void ParticleSystem::Advance(float dt) {
  if (state_ == State::Paused) return;
  UpdateParticles(dt);  // particles emitted below start at age 0
  if (state_ != State::Playing) return;
  float step = dt;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= step;
    // What is left of the step after the delay still emits: 0.1 s of delay in a 0.25 s step leaves
    // 0.15 s.
    step = delayLeft_ > 0.0f ? 0.0f : -delayLeft_;
    if (delayLeft_ < 0.0f) delayLeft_ = 0.0f;
  }
  const float duration = std::max(main_.duration, kMinDuration);
  // A step may cross the end of the duration, even several times. At time 0.75 of 1, a step of 0.5
  // emits over 0.75..1 and, when looping, over 0..0.25 of the next pass.
  while (emitting_ && step > 0.0f) {
    const float end = time_ + step;
    if (end < duration) {
      EmitOver(time_, end);
      time_ = end;
      break;
    }
    EmitOver(time_, duration);
    step = end - duration;
    if (main_.loop) {
      time_ = 0.0f;
    } else {
      time_ = duration;
      emitting_ = false;
    }
  }
  // A finished one-shot counts as playing until its last particle dies; until then Play does
  // nothing.
  if (!emitting_ && delayLeft_ <= 0.0f && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Prefetch(int stage) const {
  constexpr std::size_t kLine = 64;
  if (stage == 0) {
    const auto* self = reinterpret_cast<const char*>(this);
    for (std::size_t at = 0; at < sizeof(ParticleSystem); at += kLine) __builtin_prefetch(self + at);
    return;
  }
  if (!particles_.empty()) {
    const auto* p = reinterpret_cast<const char*>(particles_.data());
    // At most eight cache lines are requested, however many particles there are.
    const std::size_t bytes = std::min<std::size_t>(particles_.size() * sizeof(Particle), 8 * kLine);
    // The 1 announces a write, since UpdateParticles changes the particles in place.
    for (std::size_t at = 0; at < bytes; at += kLine) __builtin_prefetch(p + at, 1);
  }
  if (colorOverLifetime_.enabled && !colorOverLifetime_.color.keys().empty())
    __builtin_prefetch(colorOverLifetime_.color.keys().data());
  if (sizeOverLifetime_.enabled && !sizeOverLifetime_.size.empty())
    __builtin_prefetch(sizeOverLifetime_.size.keys().data());
  if (emitting_ && !emission_.bursts.empty()) __builtin_prefetch(emission_.bursts.data());
}

void ParticleSystem::OnEnable() {
  live().Add(this, &liveSlot_);
  // Starts this system only; a child system follows its own playOnAwake.
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  live().Remove(&liveSlot_);
  // A hidden effect starts afresh when shown again.
  state_ = State::Stopped;
  emitting_ = false;
  particles_.clear();
}

// The list holds raw pointers to this object and its slot, so both must be out before it goes.
// After OnDisable the slot is already -1 and this does nothing.
void ParticleSystem::OnDestroy() { live().Remove(&liveSlot_); }

}  // namespace engine
