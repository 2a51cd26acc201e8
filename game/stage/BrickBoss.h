#pragma once
#include "game/framework/TransformBehaviour.h"

namespace Vellmora {

// The base of every brick, the boss included. Only the class exists so far;
// hit points, damage and the dead line come with the stage play.
class BrickBoss : public TransformBehaviour {};

}  // namespace Vellmora
