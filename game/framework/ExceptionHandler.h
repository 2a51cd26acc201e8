#pragma once
#include "engine/core/Behaviour.h"

namespace Vellmora {

// Placed in the root scene; it has no behaviour of its own.
class ExceptionHandler : public engine::Behaviour {};

}  // namespace Vellmora
