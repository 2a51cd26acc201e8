#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Vellmora {

// A normal stage's progress, one step per brick destroyed or arrived. So far
// the counting and showing; the fill and the stage icons come with the stage play.
class StageProgessBar : public engine::Behaviour {
 public:
  void Initialize();
  // One step; true once the bar is full. Never true in the boss dungeon.
  bool AddProgress();
  int32_t current() const { return _nCurrent; }
  int32_t total() const { return _nTotal; }

 private:
  int32_t _nCurrent = 0;
  int32_t _nTotal = 0;
};

}  // namespace Vellmora
