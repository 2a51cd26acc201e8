#pragma once
#include <cstdint>
#include <string>

namespace Vellmora {

// One store product: its id in every store, its place in the store's list
// (an InAppPurchaser::E_ProductIndex value) and the shop id that the shop and
// the shop table know it by.
struct InAppItem {
  std::string productID;
  int32_t eProductIndex = -1;
  int32_t nShopID = 0;
};

}  // namespace Vellmora
