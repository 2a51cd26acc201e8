/*
 * Shows and hides one banner through the SDK; the flags change even when no SDK is set, so isShown
 * tells what was last asked for.
 */
#include "game/services/BannerAD.h"

#include "game/services/AdvertService.h"

namespace Vellmora {

void BannerAD::ShowAD(int32_t position_) {
  AdvertService* sdk = AdvertService::Current();
  if (_bannerView && sdk) sdk->HideBanner(_strAdUnitId);
  _bannerView = true;
  _bShown = true;
  if (sdk) sdk->ShowBanner(_strAdUnitId, position_);
}

void BannerAD::HideAD() {
  if (!_bannerView) return;
  _bShown = false;
  if (AdvertService* sdk = AdvertService::Current()) sdk->HideBanner(_strAdUnitId);
}

}  // namespace Vellmora
