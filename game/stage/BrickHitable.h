#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Vellmora {

class BrickBoss;

// Sits on a brick's hit collider (tag "Hitable", layer 9) and names the brick
// that owns it, so that whatever touches the collider can damage that brick.
class BrickHitable : public engine::Behaviour {
 public:
  engine::Ref<BrickBoss> brick;
};

}  // namespace Vellmora
