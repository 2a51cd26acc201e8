#pragma once
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// The framework bootstrap. For now only its role as the host of framework
// routines that must not stop with the component that asked for them
// (StartRoutine / StopRoutine come from the engine's Behaviour); the start-up
// sequence (frame rate, language, tables) is added with the root scene.
class VellmoraSDK : public SingletonForSceneObject<VellmoraSDK> {
 public:
  static constexpr const char* SDK_VERSION = "1.6.6";
};

}  // namespace Vellmora
