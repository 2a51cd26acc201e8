/*
 * Wires each purchase button to the virtual OnClickPurchase, so a tap reaches the derived panel's
 * version, and gives those panels a shared button sound and purchase log.
 */
#include "game/lobby/ShopContentsBase.h"

#include "game/audio/SoundManager.h"
#include "game/framework/Utility.h"
#include "game/services/AnalyticsManager.h"

namespace Vellmora {

void ShopContentsBase::VellmoraAwake() {
  for (std::size_t i = 0; i < arrButtonPurchase.size(); ++i) {
    if (!arrButtonPurchase[i]) continue;
    // Copied for the listener, so each button keeps its own pack number; empty entries do not
    // shift the others.
    const auto index = static_cast<int32_t>(i);
    arrButtonPurchase[i]->onClick().AddListener([self = engine::Ref<ShopContentsBase>(this), index] {
      if (self) self->OnClickPurchase(index);
    });
  }
}

void ShopContentsBase::OnClickPurchase(int32_t) { PlayButtonSound(); }

void ShopContentsBase::PlayButtonSound() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }

void ShopContentsBase::LogPurchase(const char* strFormat_, int32_t nValue_) {
  AnalyticsManager::AnalyticsLogEvent("Lobby", "shop", Utility::UseStringBuilder(strFormat_, nValue_));
}

}  // namespace Vellmora
