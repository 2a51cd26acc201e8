#pragma once
namespace engine {
class Transform;
}

namespace Vellmora::content {

// The board: side walls (tagged for the aiming line's bounce) and the top
// wall on the wall layer, the floor trigger that takes balls off the board,
// the floor picture behind everything and the barricade the bricks crash into.
class BoardTemplate {
 public:
  static void Build(engine::Transform* parent);
};

}  // namespace Vellmora::content
