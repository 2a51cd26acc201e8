#pragma once
#include <cstdint>

namespace Vellmora {

// One saved countdown (Vellmora.TimerItem).
struct NrbfTimerItem {
  std::int32_t id = -1;
  float remainSeconds = 0.0f;  // written and read bit for bit, sign of zero included
};

}  // namespace Vellmora
