/*
 * Shows one purchased group in a list cell: it looks the group up by index in the popup's shared
 * list, switches on the object of its kind, and sets the picture or number and the two labels.
 */
#include "game/merge/PurchaseMergeListItemElement.h"

#include <cstddef>
#include <string>

#include "game/framework/CommonResource.h"
#include "game/framework/E_Ability.h"
#include "game/framework/Utility.h"
#include "game/merge/PopupPurchaseMergeResult.h"

namespace Vellmora {

void PurchaseMergeListItemElement::SetData(int32_t nIndex_) {
  const auto& groups = PopupPurchaseMergeResult::purchaseMergeInfoList;
  if (nIndex_ < 0 || nIndex_ >= static_cast<int32_t>(groups.size())) return;
  _nIndex = nIndex_;
  const PurchaseMergeInfo& info = groups[static_cast<std::size_t>(nIndex_)];
  const auto kind = static_cast<std::size_t>(info.eAbility);
  for (std::size_t i = 0; i < arrGoAbility.size(); ++i) {
    // Cells are reused for other rows, so the other kinds are switched off as well; otherwise the
    // previous group's picture would stay visible.
    if (arrGoAbility[i]) arrGoAbility[i]->SetActive(i == kind);
  }
  // Stays null for HP, whose level is written as text, and that skips the sprite step below.
  engine::Image* picture = nullptr;
  switch (info.eAbility) {
    case E_Ability::POWER:
      picture = imagePower.get();
      break;
    case E_Ability::SPEED:
      picture = imageSpeed.get();
      break;
    case E_Ability::RATE_OF_FIRE:
      picture = imageFireRate.get();
      break;
    case E_Ability::HP:
      if (textHP) textHP->set_text(std::to_string(info.level));
      break;
    case E_Ability::NONE:
      break;
  }
  if (picture != nullptr) {
    const CommonResource* art = CommonResource::singletonInstance();
    const engine::Sprite* sprite =
        art != nullptr ? art->GetAbilitySprite(info.eAbility, info.level) : nullptr;
    // Without a sprite for this level the image keeps the one it had.
    if (sprite != nullptr) picture->set_sprite(*sprite);
  }
  // A group of two level 3 items reads "LV.3" and "x2".
  if (textLevel)
    textLevel->set_text(Utility::UseStringBuilder(PopupPurchaseMergeResult::LEVEL_FORMAT, info.level));
  if (textQuantity) {
    textQuantity->set_text(
        Utility::UseStringBuilder(PopupPurchaseMergeResult::QUANTITY_FORMAT, info.quantity));
  }
}

}  // namespace Vellmora
