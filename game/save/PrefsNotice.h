#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Vellmora {

// Tells the player what became of the stored settings, through the message
// dialog: once after start-up when reading them had to drop or restore
// anything (string 130004), and once whenever saving them starts to fail
// (string 130007). The engine's store only reports; this is where the player
// hears of it. Made once the popup layer exists, on an object never hidden.
class PrefsNotice : public engine::Behaviour {
 public:
  // On a root object of its own.
  static PrefsNotice* Create();

  void Start() override;
  void Update() override;

 private:
  // The text of the row in the current language; logged and skipped without it.
  static void Tell(int32_t nStringId_);

  int32_t _nToldSaveFailures = 0;
};

}  // namespace Vellmora
