#pragma once
#include <array>
#include <cstdint>

#include "game/framework/Singleton.h"

namespace Vellmora {

// The game's entry to adverts. So far only the stage banner's show and hide,
// remembered per placement; the SDK behind it comes with the adverts work.
class AdvertManager : public Singleton<AdvertManager> {
 public:
  enum class E_AdPosition : int32_t { TOP = 0, BOTTOM = 1 };

  void ShowBannerAD(int32_t nIndex, E_AdPosition position);
  void HideBannerAD(int32_t nIndex);
  bool IsBannerShown(int32_t nIndex) const;

 private:
  std::array<bool, 1> _arrBannerShown{};
};

}  // namespace Vellmora
