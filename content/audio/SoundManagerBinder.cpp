/*
 * Puts the sound manager and its clip library on one object and hands the library's clips to the
 * manager. Template and Build wait for the shared set; BuildInBackground takes the set if it is
 * ready and otherwise leaves a SoundSetBinding to finish the work. Both routes end in Bind, which
 * fills a library only while it is empty, so repeated calls do not replace clips in use.
 */
#include "content/audio/SoundManagerBinder.h"

#include "content/audio/SoundSetBinding.h"
#include "engine/core/GameObject.h"
#include "game/audio/E_BGM.h"

namespace Vellmora::content {

const SoundSet& SoundManagerBinder::SharedSoundSet() { return SoundSetLoader::Shared().Wait(); }

engine::Template SoundManagerBinder::Template() {
  return [](engine::GameObject& root) { Assemble(root, &SharedSoundSet()); };
}

void SoundManagerBinder::Assemble(engine::GameObject& root_, const SoundSet* set_) {
  root_.set_name("SoundManager");
  SoundClipLibrary* library = root_.AddComponent<SoundClipLibrary>();
  // Without a set the library stays empty and the manager gets three empty arrays; a later Bind
  // recognises that state and fills it.
  if (set_ != nullptr) library->Fill(*set_);
  // The object wakes when the build ends, so the arrays are there for Awake.
  SoundManager* manager = root_.AddComponent<SoundManager>();
  Bind(*manager, *library);
}

SoundManager* SoundManagerBinder::Build(engine::Transform* parent_) {
  if (SoundManager* existing = SoundManager::singletonInstance()) {
    Bind(*existing, SharedSoundSet());
    return existing;
  }
  engine::Instantiate(Template(), parent_);
  return SoundManager::singletonInstance();
}

SoundManager* SoundManagerBinder::BuildInBackground(engine::Transform* parent_) {
  return BuildInBackground(SoundSetLoader::Shared(), parent_);
}

SoundManager* SoundManagerBinder::BuildInBackground(SoundSetLoader& loader_, engine::Transform* parent_) {
  // Asked once and used throughout, so a set that finishes halfway through this call is still
  // treated as pending and left to the binding.
  const SoundSet* ready = loader_.TryGet();
  SoundManager* manager = SoundManager::singletonInstance();
  if (manager == nullptr) {
    engine::Instantiate([ready](engine::GameObject& root) { Assemble(root, ready); }, parent_);
    manager = SoundManager::singletonInstance();
  } else if (ready != nullptr) {
    Bind(*manager, *ready);
  }
  if (ready == nullptr && manager != nullptr) {
    engine::GameObject& object = *manager->gameObject();
    // An existing binding is reused, so repeated calls do not leave several waiting on the same
    // object.
    SoundSetBinding* binding = object.GetComponent<SoundSetBinding>();
    if (binding == nullptr) binding = object.AddComponent<SoundSetBinding>();
    binding->Watch(loader_);
  }
  return manager;
}

void SoundManagerBinder::Bind(SoundManager& manager_, const SoundClipLibrary& library_) {
  manager_.SetAudioClips(library_.bgm(), library_.jingles(), library_.sfx());
}

void SoundManagerBinder::Bind(SoundManager& manager_, const SoundSet& set_) {
  engine::GameObject& object = *manager_.gameObject();
  SoundClipLibrary* library = object.GetComponent<SoundClipLibrary>();
  if (library == nullptr) library = object.AddComponent<SoundClipLibrary>();
  // Must be read before Fill, which changes the answer. It keeps a later rebind from restarting
  // music that already plays.
  const bool arriving = library->empty();
  if (arriving) library->Fill(set_);
  Bind(manager_, *library);
  if (!arriving) return;
  // The track asked for while there were no clips played nothing; play it now.
  if (BGMPlayer* bgm = manager_.bgm(); bgm != nullptr && bgm->nowPlaying() != E_BGM::NONE) {
    bgm->Play(bgm->nowPlaying());
  }
}

}  // namespace Vellmora::content
