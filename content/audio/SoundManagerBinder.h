#pragma once
#include "content/audio/SoundClipLibrary.h"
#include "content/sound/SoundSet.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"

namespace Vellmora::content {

// Gives the game its sounds. The root scene builds its sound manager from
// Template() (or calls Build), which synthesizes the sound set on first use,
// wraps each clip in an engine clip owned by the manager's object and binds
// the three arrays in enumeration order before the manager wakes.
class SoundManagerBinder {
 public:
  // The whole set, synthesized once per process and kept.
  static const SoundSet& SharedSoundSet();

  // Builds a root object named "SoundManager" with the clips and a bound manager.
  static engine::Template Template();

  // The registered manager with the clips bound: made under parent_ from the
  // template, or, when a manager is already registered, that one given a
  // library of its own and rebound.
  static SoundManager* Build(engine::Transform* parent_ = nullptr);

  // Binds library_'s clips to manager_ (and to the players it has already made).
  static void Bind(SoundManager& manager_, const SoundClipLibrary& library_);

 private:
  static SoundClipLibrary* AddLibrary(engine::GameObject& object_);
};

}  // namespace Vellmora::content
