#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// The one request for a store review. However it closes (X, the store
// button, the back key) the player is not asked again: "review" = 1.
class PopupReview : public AnimatorPopup {
 public:
  // Set in the scene.
  engine::Ref<engine::Button> buttonX;
  engine::Ref<engine::Button> buttonMarket;

  void VellmoraAwake() override;
  void Hide() override;
  void OnHide() override;
  void OnClickX();
  void OnClickMarket();

  // The store page of this game: "market://details?id=<package id>".
  static std::string MarketURL();

 private:
  static void MarkAsked();
};

}  // namespace Vellmora
