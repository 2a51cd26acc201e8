#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/anim/LiveList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Emits and simulates particles; a ParticleSystemRenderer on the same object
// draws them. Settings live in modules that may be changed at any time (start
// colour, noise strength and frequency included); changes reach particles
// emitted afterwards, except noise, gravity, drag and the over-lifetime
// modules, which act on live particles. Advanced by the AnimationSystem after
// tweens and animators, with scaled time unless main().useUnscaledTime.
//
// Distances are world units, angles degrees, times seconds. The shapes emit in
// the object's x/y plane; cones point along the object's +y.
class ParticleSystem : public Behaviour {
 public:
  enum class SimulationSpace : std::uint8_t { Local, World };
  enum class ShapeType : std::uint8_t { Point, Circle, Cone, Box };
  enum class StopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

  // A value drawn uniformly between two bounds (one value when they are equal).
  struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as itself
    constexpr MinMax(float a, float b) : min(a), max(b) {}
    constexpr float Lerp(float u) const { return min + (max - min) * u; }
  };
  // A colour drawn between two colours (one colour when they are equal).
  struct MinMaxColor {
    Color min = Color::white();
    Color max = Color::white();
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT
    constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
  };
  struct Burst {
    float time = 0.0f;    // seconds into the duration
    MinMax count{10.0f};  // rounded down after the draw
    int cycles = 1;
    float interval = 0.01f;  // between cycles
  };

  struct MainModule {
    float duration = 1.0f;
    bool loop = true;
    MinMax startDelay{0.0f};
    MinMax startLifetime{1.0f};
    MinMax startSpeed{100.0f};
    MinMax startSize{10.0f};
    MinMax startRotation{0.0f};
    MinMaxColor startColor;
    Vector2 gravity{0.0f, 0.0f};  // acceleration in the simulation space
    float drag = 0.0f;            // fraction of speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ShapeType shapeType = ShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle
    float arc = 360.0f;   // point and circle: the spread of directions, from +x counter-clockwise
    Vector2 boxSize{1.0f, 1.0f};
    bool emitFromEdge = false;     // circle: on the rim only
    bool randomDirection = false;  // any direction, whatever the shape
  };
  struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMax angularVelocity{0.0f};  // degrees per second
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size;  // over life 0..1, multiplies the start size
  };
  // Smooth random drift: each particle follows its own noise, changing
  // frequency times a second, adding up to strength units per second to its speed.
  struct NoiseModule {
    bool enabled = false;
    float strength = 1.0f;
    float frequency = 0.5f;
  };

  struct Particle {
    Vector3 position;  // in the simulation space
    Vector2 velocity;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    float startSize = 0.0f;
    float size = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    Color startColor;
    Color color;
    float noiseOffset = 0.0f;
  };

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  ShapeModule& shape() { return shape_; }
  RotationOverLifetimeModule& rotationOverLifetime() { return rotationOverLifetime_; }
  ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
  NoiseModule& noise() { return noise_; }
  // Shortcuts for what game code changes at run time.
  void set_startColor(Color c) { main_.startColor = MinMaxColor(c); }
  void set_noiseStrength(float s) { noise_.strength = s; }
  void set_noiseFrequency(float f) { noise_.frequency = f; }

  // Random draws come from a per-system source, seeded on every fresh Play
  // from randomSeed or, by default, from a stream of the particle systems' own
  // that restarts with each runtime: effects never take draws from the
  // engine's Random, and a run is repeatable.
  bool useAutoRandomSeed() const { return autoSeed_; }
  void set_useAutoRandomSeed(bool value) { autoSeed_ = value; }
  std::uint32_t randomSeed() const { return seed_; }
  void set_randomSeed(std::uint32_t seed) { seed_ = seed; }

  // Starts emitting from the start of the duration (resumes when paused; nothing when playing).
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not.
  void Emit(int count);
  // Still emitting, waiting to, or with live particles (children included).
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current pass of the duration.
  float time() const { return time_; }
  std::span<const Particle> particles() const { return particles_; }
  SimulationSpace simulationSpace() const { return main_.simulationSpace; }

  // The most particles the current settings can have alive at once (at most
  // maxParticles): the room a play reserves.
  int PeakParticles() const;

  // One simulation step (the system calls this; tests may too).
  void Advance(float dt);
  // Asks for the memory Advance will touch: stage 0 the system itself, stage 1
  // (once that has arrived) its particles and curves. Changes nothing.
  void Prefetch(int stage) const;

  static LiveList<ParticleSystem>& live();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State : std::uint8_t { Stopped, Playing, Paused };

  template <typename F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void Restart();
  void EmitOver(float from, float to);
  void UpdateParticles(float dt);
  void Spawn();
  float NextFloat();
  float Draw(const MinMax& range) { return range.Lerp(NextFloat()); }

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  RotationOverLifetimeModule rotationOverLifetime_;
  ColorOverLifetimeModule colorOverLifetime_;
  SizeOverLifetimeModule sizeOverLifetime_;
  NoiseModule noise_;

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  bool autoSeed_ = true;
  std::uint32_t seed_ = 0;
  std::uint32_t rng_ = 1;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
  int liveSlot_ = -1;
};

}  // namespace engine
