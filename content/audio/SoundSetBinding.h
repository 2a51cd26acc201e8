#pragma once
#include "content/audio/SoundSetLoader.h"
#include "engine/core/Behaviour.h"

namespace Vellmora::content {

// Sits on the sound manager's object while its sound set is still being made
// on a worker, and binds the clips once the set is there (on the main thread,
// in Update), then removes itself. Until then the manager's arrays are empty
// and every sound plays nothing; music asked for meanwhile starts when it
// arrives.
class SoundSetBinding : public engine::Behaviour {
 public:
  // Non-owning: the loader must outlive this component (the shared loader lives until exit).
  void Watch(SoundSetLoader& loader_) { _loader = &loader_; }
  bool waiting() const { return _loader != nullptr; }

  void Update() override;

 private:
  SoundSetLoader* _loader = nullptr;
};

}  // namespace Vellmora::content
