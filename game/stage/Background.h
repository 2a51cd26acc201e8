#pragma once
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// The floor and frame behind the board. So far only shown and hidden; the
// pictures per episode come with the art.
class Background : public SingletonForSceneObject<Background> {
 public:
  void SetActiveBg(bool b_);
};

}  // namespace Vellmora
