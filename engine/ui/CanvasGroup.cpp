/*
 * Folds the groups found from an object up to the root into one effect, multiplying alphas and
 * letting a single false flag win, so two groups at 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiComponentKind.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
  Effect e;
  for (const GameObject* g = object; g != nullptr; g = g->parentObject()) {
    bool stop = false;
    for (std::size_t i = 0; i < g->componentCount(); ++i) {
      Component* c = g->componentAt(i);
      if ((UiComponentKind::Of(c) & UiComponentKind::kCanvasGroup) == 0) continue;
      auto* group = static_cast<CanvasGroup*>(c);
      if (!group->enabled()) continue;
      e.alpha *= group->alpha();
      e.interactable = e.interactable && group->interactable();
      e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts();
      stop = stop || group->ignoreParentGroups();
    }
    // Tested after the whole component loop, so other enabled groups on the same object still
    // count.
    if (stop) break;
  }
  return e;
}

}  // namespace engine
