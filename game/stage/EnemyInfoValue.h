#pragma once

namespace Vellmora {

// One parameter of a brick kind.
struct EnemyInfoValue {
  float value = 0.0f;
};

}  // namespace Vellmora
