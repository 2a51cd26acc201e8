#include "game/stage/Background.h"

#include "engine/core/GameObject.h"

namespace Vellmora {

void Background::SetActiveBg(bool b_) { gameObject()->SetActive(b_); }

}  // namespace Vellmora
