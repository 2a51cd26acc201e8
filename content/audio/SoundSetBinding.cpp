/*
 * Asks the loader for its set in each Update, without blocking, and binds it once to the manager
 * on the same object.
 */
#include "content/audio/SoundSetBinding.h"

#include "content/audio/SoundManagerBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Vellmora::content {

void SoundSetBinding::Update() {
  if (_loader == nullptr) return;
  const SoundSet* set = _loader->TryGet();
  if (set == nullptr) return;
  // Cleared first, so a further Update before the removal does nothing.
  _loader = nullptr;
  if (SoundManager* manager = gameObject()->GetComponent<SoundManager>())
    SoundManagerBinder::Bind(*manager, *set);
  engine::Destroy(this);
}

}  // namespace Vellmora::content
