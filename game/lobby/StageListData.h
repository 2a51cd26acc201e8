#pragma once
#include <cstdint>

namespace Vellmora {

// One cell of the lobby's stage list: an episode, 0-based. The list holds one
// more than there are episodes; that last one is the coming-soon cell.
struct StageListData {
  int32_t episode = 0;
};

}  // namespace Vellmora
