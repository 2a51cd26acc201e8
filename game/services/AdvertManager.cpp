#include "game/services/AdvertManager.h"

namespace Vellmora {

void AdvertManager::ShowBannerAD(int32_t nIndex, E_AdPosition /*position*/) {
  if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < _arrBannerShown.size()) _arrBannerShown[static_cast<std::size_t>(nIndex)] = true;
}

void AdvertManager::HideBannerAD(int32_t nIndex) {
  if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < _arrBannerShown.size()) _arrBannerShown[static_cast<std::size_t>(nIndex)] = false;
}

bool AdvertManager::IsBannerShown(int32_t nIndex) const {
  return nIndex >= 0 && static_cast<std::size_t>(nIndex) < _arrBannerShown.size() &&
         _arrBannerShown[static_cast<std::size_t>(nIndex)];
}

}  // namespace Vellmora
