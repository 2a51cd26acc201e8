#pragma once
namespace engine {
class GameObject;
}

namespace Vellmora::content {

// The thrower's skill shots: the rock (moved by its own code, no body), and
// the thunder and fire-random balls (physics balls like the thrown ball, drawn
// at the skills' small scale). Install puts them in the resource registry.
class SkillShotTemplates {
 public:
  // Their size on the board, whatever the scale the shot gives itself.
  static constexpr float ROCK_SIZE = 64.0f;
  static constexpr float THUNDER_SIZE = 46.0f;
  static constexpr float FIRE_SIZE = 26.0f;

  static void Rock(engine::GameObject& root);
  static void Thunder(engine::GameObject& root);
  static void FireRandom(engine::GameObject& root);
  // Fills the registry's empty skill templates.
  static void Install();
};

}  // namespace Vellmora::content
