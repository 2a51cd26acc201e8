#pragma once
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace Vellmora::content {

// A short description of one particle system of an effect, turned into a
// ParticleSystem with its renderer on a child object. One-shot bursts by
// default; particles shrink to sizeEnd and fade out from fadeFrom of their life.
struct ParticleRecipe {
  using MinMax = engine::ParticleSystem::MinMax;
  using MinMaxColor = engine::ParticleSystem::MinMaxColor;
  using Shape = engine::ParticleSystem::ShapeType;

  std::string name = "Particles";
  const char* picture = "dot";
  float duration = 0.1f;
  bool loop = false;
  MinMax burst{10.0f};
  float rate = 0.0f;
  MinMax lifetime{0.4f};
  MinMax speed{200.0f};
  MinMax size{16.0f};
  MinMax rotation{0.0f};
  MinMax spin{0.0f};
  MinMaxColor color{engine::Color::white()};
  engine::Vector2 gravity{0.0f, 0.0f};
  float drag = 0.0f;
  Shape shape = Shape::Circle;
  float radius = 4.0f;
  float coneAngle = 25.0f;
  float coneTurn = 0.0f;  // degrees the cone turns away from straight up
  bool randomDirection = true;
  bool additive = false;
  bool world = false;
  float sizeStart = 1.0f;
  float sizeEnd = 0.0f;
  float fadeFrom = 0.6f;
  int sortingOrder = 2;

  // Adds the system on a new child of parent; also playing when the effect is shown.
  engine::ParticleSystem* AddTo(engine::GameObject& parent) const;
  // Configures a system already on an object (with its renderer).
  void Apply(engine::ParticleSystem& ps) const;
};

}  // namespace Vellmora::content
