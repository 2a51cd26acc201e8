#pragma once
#include <cstdint>

#include "game/services/AdvertUnit.h"

namespace Vellmora {

// The stage screen's banner. Each show makes the banner view anew.
class BannerAD : public AdvertUnit {
 public:
  void ShowAD(int32_t position_);
  void HideAD();
  bool isShown() const { return _bannerView && _bShown; }

 private:
  bool _bannerView = false;
  bool _bShown = false;
};

}  // namespace Vellmora
