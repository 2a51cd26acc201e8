#pragma once
#include <cstdint>

namespace Vellmora {

// A merge-object offer of the shop: `quantity` objects of levels levelMin to
// levelMax for `price` jewels.
struct ShopMergePrice {
  int32_t price = 0;
  int32_t quantity = 0;
  int32_t levelMin = 1;
  int32_t levelMax = 1;
};

}  // namespace Vellmora
