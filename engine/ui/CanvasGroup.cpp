#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
  Effect e;
  for (const GameObject* g = object; g != nullptr; g = g->parentObject()) {
    bool stop = false;
    for (std::size_t i = 0; i < g->componentCount(); ++i) {
      auto* group = dynamic_cast<CanvasGroup*>(g->componentAt(i));
      if (group == nullptr || !group->enabled()) continue;
      e.alpha *= group->alpha();
      e.interactable = e.interactable && group->interactable();
      e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts();
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
