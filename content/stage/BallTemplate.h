#pragma once
namespace engine {
class GameObject;
}

namespace Vellmora::content {

// The thrown ball: a dynamic body on the ball layer (balls never meet each
// other) that bounces without losing speed, with its power picture and a
// soft glow under it.
class BallTemplate {
 public:
  static void Build(engine::GameObject& root);
};

}  // namespace Vellmora::content
