#pragma once
#include <cstdint>

#include "game/lobby/ShopJewalPrice.h"

namespace Vellmora {

// A coin offer of the shop, sold for `price` jewels (row 0 is the free advert pack).
struct ShopCoinPrice : ShopJewalPrice {
  int32_t price = 0;
};

}  // namespace Vellmora
