#pragma once
#include <cstdint>

namespace Vellmora {

// One countdown of the timer service; stored in the timer list.
class TimerItem {
 public:
  int32_t id = -1;             // -1 while the record waits in the pool
  float remainSeconds = 0.0f;  // goes below zero once run out

  void Decrease(float nDiff_) { remainSeconds -= nDiff_; }
};

}  // namespace Vellmora
