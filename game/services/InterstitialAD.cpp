/*
 * Keeps a full-screen advert loaded ahead of need: setting the id starts a load, and a close
 * starts the next one before the caller's close callback runs.
 */
#include "game/services/InterstitialAD.h"

namespace Vellmora {

void InterstitialAD::SetAdUnitID(const std::string& strAdUnitId_) {
  LoadedAD::SetAdUnitID(strAdUnitId_);
  RequestInterstitial();
}

void InterstitialAD::ShowAD(Callback onFailed_, Callback onClosed_) {
  _onFailed = std::move(onFailed_);
  _onClosed = std::move(onClosed_);
  AdvertService* sdk = AdvertService::Current();
  if (sdk != nullptr && sdk->IsLoaded(_strAdUnitId)) {
    sdk->Show(_strAdUnitId);
    return;
  }
  RequestInterstitial();
  if (_onFailed) _onFailed();
}

void InterstitialAD::OnEvent(AdvertService::E_Event eEvent_) {
  using E = AdvertService::E_Event;
  switch (eEvent_) {
    case E::LOADED:
    case E::LOAD_FAILED:
      ResetForAD();
      break;
    // No load starts here; the next ShowAD requests one if the service then has nothing loaded.
    case E::SHOW_FAILED:
      ResetForAD();
      if (_onFailed) _onFailed();
      break;
    case E::CLOSED:
      // The loading flag must drop first, because Request returns early while it is set.
      ResetForAD();
      RequestInterstitial();
      if (_onClosed) _onClosed();
      break;
    case E::REWARDED:
      break;
  }
}

}  // namespace Vellmora
