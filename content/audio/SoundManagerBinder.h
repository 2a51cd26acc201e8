#pragma once
#include "content/audio/SoundClipLibrary.h"
#include "content/audio/SoundSetLoader.h"
#include "content/sound/SoundSet.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"

namespace Vellmora::content {

// Gives the game its sounds. The root scene builds its sound manager from
// Template() (or calls Build), which waits for the shared sound set, wraps
// each clip in an engine clip owned by the manager's object and binds the
// three arrays in enumeration order before the manager wakes. The game itself
// calls BuildInBackground, which does not wait: the sounds arrive a moment
// after the game shows.
class SoundManagerBinder {
 public:
  // The whole set, made once per process and kept (SoundSetLoader::Shared():
  // loaded from the sound cache or synthesized); waits for it.
  static const SoundSet& SharedSoundSet();

  // Builds a root object named "SoundManager" with the clips and a bound manager.
  static engine::Template Template();

  // The registered manager with the clips bound: made under parent_ from the
  // template, or, when a manager is already registered, that one given a
  // library of its own and rebound.
  static SoundManager* Build(engine::Transform* parent_ = nullptr);

  // As Build, but without waiting for the set: the manager is made (or found)
  // at once, and the clips are bound on the main thread in the first frame
  // after loader_'s worker is done (at once when it already is). Until then
  // every sound plays nothing. The first form starts the shared loader.
  static SoundManager* BuildInBackground(engine::Transform* parent_ = nullptr);
  // loader_ must outlive the manager's object or the binding (whichever ends first).
  static SoundManager* BuildInBackground(SoundSetLoader& loader_, engine::Transform* parent_ = nullptr);

  // Binds library_'s clips to manager_ (and to the players it has already made).
  static void Bind(SoundManager& manager_, const SoundClipLibrary& library_);
  // Fills the manager's library from set_ unless it holds clips already (adding
  // one when missing) and binds it; music asked for before the clips were there
  // starts now.
  static void Bind(SoundManager& manager_, const SoundSet& set_);

 private:
  // The manager's object: a library, filled from set_ unless null, and a bound manager.
  static void Assemble(engine::GameObject& root_, const SoundSet* set_);
};

}  // namespace Vellmora::content
