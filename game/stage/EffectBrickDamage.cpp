#include "game/stage/EffectBrickDamage.h"

#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"
#include "game/framework/Utility.h"

namespace Vellmora {

void EffectBrickDamage::Play(int32_t nMinus_) {
  std::string text = Utility::UseStringBuilder("-{0}", nMinus_);
  if (textMinusShadow) textMinusShadow->set_text(text);
  if (textMinus) textMinus->set_text(std::move(text));
  PlayAnimationAndHide(aniDamage.get(), ANI_DAMAGE);
}

}  // namespace Vellmora
