#include "game/stage/EffectBrickDamage.h"

#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/core/Transform.h"
#include "game/framework/Utility.h"

namespace Vellmora {

namespace {

// Numbers of quick hits on one brick fan out a little instead of stacking.
constexpr float JITTER_X[] = {0.0f, -16.0f, 12.0f, -6.0f, 18.0f, -12.0f, 6.0f};
constexpr int JITTER_COUNT = static_cast<int>(sizeof(JITTER_X) / sizeof(JITTER_X[0]));

}  // namespace

void EffectBrickDamage::Play(int32_t nMinus_) {
  std::string text = Utility::UseStringBuilder("-{0}", nMinus_);
  if (textMinusShadow) textMinusShadow->set_text(text);
  if (textMinus) textMinus->set_text(std::move(text));
  if (engine::TextMesh* label = textMinus.get()) {
    engine::Transform* holder = label->transform()->parent();
    if (holder != nullptr && holder != cachedTransform()) {
      engine::Vector3 p = holder->localPosition();
      p.x = JITTER_X[s_nJitter];
      holder->set_localPosition(p);
    }
  }
  s_nJitter = (s_nJitter + 1) % JITTER_COUNT;
  PlayAnimationAndHide(aniDamage.get(), ANI_DAMAGE);
}

}  // namespace Vellmora
