#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
class LineRenderer;
}  // namespace engine

namespace fennrick {

// What the window shows until the game's own scenes exist: drawn-by-code bricks
// and balls bouncing in the 720 x 1280 field, a turning star, an aim line, text
// in English and Korean, and a canvas with a button that counts taps and a bar
// that fills. Built by Create() in the active scene; animates itself.
class DemoScene : public engine::Behaviour {
 public:
  static DemoScene* Create();

  int taps() const { return taps_; }

  void Awake() override;
  void Update() override;

 private:
  struct Ball {
    engine::Ref<engine::Transform> transform;
    engine::Vector2 velocity;
  };
  void BuildWorld();
  void BuildCanvas();

  std::vector<Ball> balls_;
  engine::Ref<engine::Transform> star_;
  engine::Ref<engine::LineRenderer> aim_;
  engine::Ref<engine::Image> bar_;
  engine::Ref<engine::Text> counter_;
  int taps_ = 0;
  float clock_ = 0.0f;
};

}  // namespace fennrick
