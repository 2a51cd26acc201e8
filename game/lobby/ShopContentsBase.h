#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/framework/DisplayBehaviour.h"

namespace Vellmora {

// One tab's panel of the shop: a row of purchase buttons, button i calling
// OnClickPurchase(i). The panels that price from the balancing lists do it
// once, when they wake; the jewel panel waits for the store.
class ShopContentsBase : public DisplayBehaviour {
 public:
  // Set in the template; index = pack.
  std::vector<engine::Ref<engine::Button>> arrButtonPurchase;

  void VellmoraAwake() override;

  // Plays the button sound.
  virtual void OnClickPurchase(int32_t nIndex);
  virtual void SetPrice() {}

 protected:
  static void PlayButtonSound();
  static void LogPurchase(const char* strFormat_, int32_t nValue_);
};

}  // namespace Vellmora
