#pragma once
#include "content/art/CreatureFigure.h"

namespace Vellmora::content {

// What each brick kind looks like: its body, face and accessories in each of
// its looks. Kinds are numbered in the order of the brick-kind list.
class CreatureKinds {
 public:
  static CreatureFigure Figure(int kindIndex, int look, int frame);
  static engine::Color LookColor(int kindIndex, int look);
};

}  // namespace Vellmora::content
