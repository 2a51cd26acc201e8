#include "game/lobby/PopupReview.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/save/PrefsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LinkService.h"

namespace Vellmora {

void PopupReview::VellmoraAwake() {
  if (buttonX) buttonX->onClick().AddListener([this] { OnClickX(); });
  if (buttonMarket) buttonMarket->onClick().AddListener([this] { OnClickMarket(); });
}

std::string PopupReview::MarketURL() {
  return std::string("market://details?id=") + AnalyticsManager::STORE_PACKAGE_ID;
}

void PopupReview::OnClickX() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  Hide();
}

void PopupReview::OnClickMarket() {
  LinkService::Open(MarketURL());
  Hide();
}

// Stored as the hide starts, so a game closed mid-animation does not ask again.
void PopupReview::Hide() {
  if (IsHide()) return;
  AnimatorPopup::Hide();
  MarkAsked();
}

// Also the end of HideImmediately, which skips Hide.
void PopupReview::OnHide() {
  AnimatorPopup::OnHide();
  MarkAsked();
}

void PopupReview::MarkAsked() { PrefsManager::SetInt(PrefsManager::REVIEW, 1); }

}  // namespace Vellmora
