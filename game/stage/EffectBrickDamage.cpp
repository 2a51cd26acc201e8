#include "game/stage/EffectBrickDamage.h"

#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/stage/EffectWaitClock.h"

namespace Vellmora {

namespace {

// Numbers of quick hits on one brick fan out a little instead of stacking.
constexpr float JITTER_X[] = {0.0f, -16.0f, 12.0f, -6.0f, 18.0f, -12.0f, 6.0f};
constexpr int JITTER_COUNT = static_cast<int>(sizeof(JITTER_X) / sizeof(JITTER_X[0]));

}  // namespace

std::string EffectBrickDamage::MinusText(int32_t nMinus_) {
  // "-{0}" written by hand: numbers pop on every hit, and a short text then
  // needs no heap.
  char buffer[16] = {'-'};
  const auto end = std::to_chars(buffer + 1, buffer + sizeof(buffer), nMinus_).ptr;
  return std::string(buffer, end);
}

void EffectBrickDamage::Play(int32_t nMinus_) {
  std::string text = MinusText(nMinus_);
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
  if (PlayInList()) return;
  // Without the list nothing else ticks this number's wait: a clock of its own does.
  if (!_clock) {
    _clock = gameObject()->AddComponent<EffectWaitClock>();
    _clock->effect = this;
  }
  PlayAnimationAndHide(aniDamage.get(), ANI_DAMAGE);
}

bool EffectBrickDamage::PlayInList() {
  engine::Animator* ani = aniDamage.get();
  if (_pNumbers == nullptr || ani == nullptr || !ani->gameObject()->activeInHierarchy()) return false;
  const engine::AnimationClip* clip = ani->clipOf(ANI_DAMAGE);
  if (clip == nullptr) return false;
  // The pieces are found the first time; they are this number's own children.
  if (_binding.clip != clip && !EffectDamageNumbers::Bind(ani->transform(), clip, _binding)) return false;
  return _pNumbers->Play(*this, _binding, ani->speed() * ani->stateSpeedOf(ANI_DAMAGE), ani->unscaledTime());
}

void EffectBrickDamage::OnDisable() {
  EffectBase::OnDisable();
  if (_pNumbers != nullptr) _pNumbers->Remove(*this);
}

}  // namespace Vellmora
