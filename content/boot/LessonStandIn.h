#pragma once
#include "engine/core/Behaviour.h"

namespace Vellmora::content {

// Until the lessons have their overlays, a lesson that comes up is passed at
// once, as a player pressing its button would, so that it never holds the
// game back.
class LessonStandIn : public engine::Behaviour {
 public:
  static LessonStandIn* Create();
  void Update() override;
};

}  // namespace Vellmora::content
