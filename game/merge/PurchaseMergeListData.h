#pragma once
#include <cstdint>

namespace Vellmora {

// One row of the bought-items list: the row number, 0-based. Row r shows the
// groups 2r and 2r + 1.
struct PurchaseMergeListData {
  int32_t index = 0;
};

}  // namespace Vellmora
