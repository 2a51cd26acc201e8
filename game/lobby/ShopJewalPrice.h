#pragma once
#include <cstdint>

namespace Vellmora {

// A jewel offer of the shop. The bonus is only shown; quantity is what is paid.
struct ShopJewalPrice {
  int32_t bonus = 0;
  int32_t quantity = 0;
};

}  // namespace Vellmora
