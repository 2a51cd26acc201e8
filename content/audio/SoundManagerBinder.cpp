#include "content/audio/SoundManagerBinder.h"

#include "content/sound/SoundBank.h"
#include "engine/core/GameObject.h"

namespace Vellmora::content {

const SoundSet& SoundManagerBinder::SharedSoundSet() {
  static const SoundSet set = SoundBank::Generate();
  return set;
}

engine::Template SoundManagerBinder::Template() {
  return [](engine::GameObject& root) {
    root.set_name("SoundManager");
    SoundClipLibrary* library = AddLibrary(root);
    // The object wakes when the build ends, so the arrays are there for Awake.
    SoundManager* manager = root.AddComponent<SoundManager>();
    Bind(*manager, *library);
  };
}

SoundManager* SoundManagerBinder::Build(engine::Transform* parent_) {
  if (SoundManager* existing = SoundManager::singletonInstance()) {
    engine::GameObject& object = *existing->gameObject();
    SoundClipLibrary* library = object.GetComponent<SoundClipLibrary>();
    if (library == nullptr) library = AddLibrary(object);
    Bind(*existing, *library);
    return existing;
  }
  engine::Instantiate(Template(), parent_);
  return SoundManager::singletonInstance();
}

void SoundManagerBinder::Bind(SoundManager& manager_, const SoundClipLibrary& library_) {
  manager_.SetAudioClips(library_.bgm(), library_.jingles(), library_.sfx());
}

SoundClipLibrary* SoundManagerBinder::AddLibrary(engine::GameObject& object_) {
  SoundClipLibrary* library = object_.AddComponent<SoundClipLibrary>();
  library->Fill(SharedSoundSet());
  return library;
}

}  // namespace Vellmora::content
