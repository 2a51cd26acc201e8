/*
 * Fills the jewel-priced merge packs of the shop and sells them. Waking wires the inventory button
 * and calls SetPrice, which copies the GameManager's price lists into the texts and pictures. A
 * click on a pack goes through OnClickPurchase: it picks the price by index, checks the balance,
 * shows the result popup, takes the jewels, then has that popup make the objects. Separately,
 * ShowWarning stores the ability whose board is nearly full, and OnClickGoInventory later hands
 * that ability to the merge screen.
 */
#include "game/lobby/ShopContentsMerge.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "game/data/StringId.h"
#include "game/framework/CommonResource.h"
#include "game/framework/Debug.h"
#include "game/framework/Utility.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/PopupGoodsLack.h"
#include "game/lobby/PopupShop.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/merge/PopupMerge.h"
#include "game/merge/PopupPurchaseMergeResult.h"
#include "game/save/UserInfoManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/stage/GameManager.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list_, std::size_t i_) {
  // An index past the end gives null, which SetText and ShowSprite ignore, so a template may leave
  // slots out.
  return i_ < list_.size() ? list_[i_].get() : nullptr;
}

void SetText(engine::Text* text_, const std::string& value_) {
  if (text_ != nullptr) text_->set_text(value_);
}

// Without a sprite for this ability and level, the image keeps the picture it had.
void ShowSprite(engine::Image* image_, E_Ability eAbility_, int32_t nLevel_) {
  CommonResource* resources = CommonResource::singletonInstance();
  if (image_ == nullptr || resources == nullptr) return;
  if (const engine::Sprite* sprite = resources->GetAbilitySprite(eAbility_, nLevel_))
    image_->set_sprite(*sprite);
}

// The price, range and quantity texts of button row i.
void SetRow(const ShopContentsMerge& p_, std::size_t i_, const ShopMergePrice& price_) {
  // Levels 1 and 3 read "LV.1 ~ LV.3".
  SetText(At(p_.arrTextLevelRange, i_),
          Utility::UseStringBuilder(ShopContentsMerge::LEVEL_RANGE_FORMAT, price_.levelMin, price_.levelMax));
  SetText(At(p_.arrTextPrice, i_), std::to_string(price_.price));
  SetText(At(p_.arrTextGoods, i_),
          Utility::UseStringBuilder(ShopContentsMerge::QUANTITY_FORMAT, price_.quantity));
}

// The popup that makes and lists the bought objects; never a bare stand-in.
PopupPurchaseMergeResult* ShowPurchaseResult() {
  // The template is checked before Show. A null result makes OnClickPurchase stop before any
  // jewels are taken.
  constexpr E_Resource key = E_Resource::PopupPurchaseMergeResult;
  return PopupManager::HasTemplate(key) ? PopupManager::Instance()->Show<PopupPurchaseMergeResult>(key)
                                        : nullptr;
}

}  // namespace

E_Ability ShopContentsMerge::SingleAbility(int32_t nIndex_) {
  // Single packs follow the mixed ones, so 4 - 4 = 0 is POWER and 7 - 4 = 3 is HP. Mixed indices
  // go negative and, like 8 and above, end up as NONE.
  switch (nIndex_ - MIXED_PACKS) {
    case 0:
      return E_Ability::POWER;
    case 1:
      return E_Ability::SPEED;
    case 2:
      return E_Ability::RATE_OF_FIRE;
    case 3:
      return E_Ability::HP;
    default:
      return E_Ability::NONE;
  }
}

void ShopContentsMerge::VellmoraAwake() {
  ShopContentsBase::VellmoraAwake();
  if (buttonGoInventory) {
    // The listener holds a Ref and tests it, so a click that comes after this tab is gone does
    // nothing.
    buttonGoInventory->onClick().AddListener([self = engine::Ref<ShopContentsMerge>(this)] {
      if (self) self->OnClickGoInventory();
    });
  }
  SetPrice();
}

void ShopContentsMerge::SetPrice() {
  const GameManager* gm = GameManager::Instance();
  // Bounded by both lists, as the loop reads a price for each pack that has a power image.
  const std::size_t mixed = std::min(arrImagePower.size(), gm->arrMergePrice.size());
  for (std::size_t j = 0; j < mixed; ++j) {
    const ShopMergePrice& price = gm->arrMergePrice[j];
    // A mixed pack's pictures show the best level it can give, levelMax; the full range is in its
    // text row.
    ShowSprite(At(arrImagePower, j), E_Ability::POWER, price.levelMax);
    ShowSprite(At(arrImageSpeed, j), E_Ability::SPEED, price.levelMax);
    ShowSprite(At(arrImageFireRate, j), E_Ability::RATE_OF_FIRE, price.levelMax);
    SetText(At(arrTextHP, j), std::to_string(price.levelMax));
    SetRow(*this, j, price);
  }
  // One price serves all the single-kind packs; just the ability differs, so each kind shows its
  // lowest and highest level from the same two numbers.
  const ShopMergePrice& fixed = gm->mergePriceFixed;
  ShowSprite(imagePowerMin.get(), E_Ability::POWER, fixed.levelMin);
  ShowSprite(imagePowerMax.get(), E_Ability::POWER, fixed.levelMax);
  ShowSprite(imageSpeedMin.get(), E_Ability::SPEED, fixed.levelMin);
  ShowSprite(imageSpeedMax.get(), E_Ability::SPEED, fixed.levelMax);
  ShowSprite(imageFireRateMin.get(), E_Ability::RATE_OF_FIRE, fixed.levelMin);
  ShowSprite(imageFireRateMax.get(), E_Ability::RATE_OF_FIRE, fixed.levelMax);
  SetText(textHPMin.get(), std::to_string(fixed.levelMin));
  SetText(textHPMax.get(), std::to_string(fixed.levelMax));
  // The longest of the three lists sets the row count, and At skips the gaps in the shorter ones.
  // With four mixed packs and eight rows, rows 4 to 7 get the fixed price.
  const std::size_t rows = std::max({arrTextLevelRange.size(), arrTextPrice.size(), arrTextGoods.size()});
  for (std::size_t i = mixed; i < rows; ++i) SetRow(*this, i, fixed);
}

void ShopContentsMerge::OnClickPurchase(int32_t nIndex) {
  ShopContentsBase::OnClickPurchase(nIndex);
  const GameManager* gm = GameManager::Instance();
  const bool mixed = nIndex < MIXED_PACKS;
  const E_Ability ability = SingleAbility(nIndex);
  // Guards the array access below: a negative index counts as mixed but fails here, and a single
  // index must map to a real ability.
  const bool known = mixed ? nIndex >= 0 && static_cast<std::size_t>(nIndex) < gm->arrMergePrice.size()
                           : ability != E_Ability::NONE;
  if (known) {
    const ShopMergePrice& price =
        mixed ? gm->arrMergePrice[static_cast<std::size_t>(nIndex)] : gm->mergePriceFixed;
    // Checked before paying, because ConsumeJewel clamps at 0 and would let a short balance
    // through. A balance equal to the price is enough.
    if (UserInfoManager::Instance().jewel() < price.price) {
      PopupGoodsLack::Open(PopupShop::E_Type::JEWEL);
    } else if (PopupPurchaseMergeResult* result = ShowPurchaseResult()) {
      // Paid after the popup is known to exist and before it makes the objects.
      TopGoodsUI::Instance()->ConsumeJewel(price.price);
      if (mixed) {
        // No ability is passed for a mixed pack, unlike the call for a single-kind pack below.
        result->TakeMergeObject(price.levelMin, price.levelMax, price.quantity);
      } else {
        result->TakeMergeObject(ability, price.levelMin, price.levelMax, price.quantity);
      }
    } else {
      // Nothing to hand the objects to: the jewels stay.
      Debug::LogError("ShopContentsMerge: no purchase result popup");
    }
  }
  LogPurchase("merge_{0}", nIndex);
}

void ShopContentsMerge::ShowWarning(E_Ability eAbility_) {
  // Kept for OnClickGoInventory, so the button leads to the board the warning is about.
  _eAbility = eAbility_;
  if (goWarningInventory) goWarningInventory->SetActive(_eAbility != E_Ability::NONE);
  SetText(textWarningInventory.get(),
          Utility::UseStringBuilder(Lobby::GetLocalString(StringId::SHOP_INVENTORY_WARNING),
                                    Lobby::GetLocalString(StringId::INVENTORY_ALMOST_FULL)));
}

void ShopContentsMerge::OnClickGoInventory() {
  PlayButtonSound();
  // The call may return some other popup or null; the cast then fails and no board is set.
  if (auto* merge = dynamic_cast<PopupMerge*>(PopupManager::ShowOrComingSoon(E_Resource::PopupMerge))) {
    merge->SetData(_eAbility);
  }
  AnalyticsManager::AnalyticsLogEvent("Lobby", "shop", "inventory");
}

}  // namespace Vellmora
