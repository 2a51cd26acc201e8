#pragma once
#include "engine/core/GameObject.h"

namespace Vellmora {
class CommonResource;
}

namespace Vellmora::content {

// The lessons' overlay: its own canvas above the popups, a dimmer in four
// parts around a hole, for each lesson a text panel and a button named
// "Tutorial/<LESSON>/Button", an arrow and a drag hand. TutorialManager
// places the hole, the text and the button over the lesson's target when the
// lesson shows.
class TutorialTemplate {
 public:
  // Drawn over the popups (200) and under the start-up screen (1000).
  static constexpr int SORTING_ORDER = 300;

  // Binds the template into the shared resources, where TutorialManager finds it.
  static void Register(CommonResource& common_);
  static void Build(engine::GameObject& root);
};

}  // namespace Vellmora::content
