#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/E_Ability.h"
#include "game/lobby/ShopContentsBase.h"

namespace Vellmora {

// The shop's merge tab: four mixed packs (GameManager::arrMergePrice, random
// kinds) then four single-kind packs (mergePriceFixed) in the order power,
// speed, rate of fire, HP, all sold for jewels; and the warning that a board
// is almost full, with a button to that board. Priced once, when it wakes.
class ShopContentsMerge : public ShopContentsBase {
 public:
  static constexpr int32_t MIXED_PACKS = 4;
  static constexpr const char* LEVEL_RANGE_FORMAT = "LV.{0} ~ LV.{1}";
  static constexpr const char* QUANTITY_FORMAT = "x{0}";

  // Set in the template; the arrays of the mixed packs by pack, the text rows
  // of arrTextLevelRange, arrTextPrice and arrTextGoods by button.
  std::vector<engine::Ref<engine::Image>> arrImagePower;
  std::vector<engine::Ref<engine::Image>> arrImageSpeed;
  std::vector<engine::Ref<engine::Image>> arrImageFireRate;
  std::vector<engine::Ref<engine::Text>> arrTextHP;
  std::vector<engine::Ref<engine::Text>> arrTextLevelRange;
  engine::Ref<engine::Image> imagePowerMin;
  engine::Ref<engine::Image> imagePowerMax;
  engine::Ref<engine::Image> imageSpeedMin;
  engine::Ref<engine::Image> imageSpeedMax;
  engine::Ref<engine::Image> imageFireRateMin;
  engine::Ref<engine::Image> imageFireRateMax;
  engine::Ref<engine::Text> textHPMin;
  engine::Ref<engine::Text> textHPMax;
  std::vector<engine::Ref<engine::Text>> arrTextPrice;
  std::vector<engine::Ref<engine::Text>> arrTextGoods;
  engine::Ref<engine::GameObject> goWarningInventory;
  engine::Ref<engine::Button> buttonGoInventory;
  engine::Ref<engine::Text> textWarningInventory;

  void VellmoraAwake() override;
  void SetPrice() override;
  // Mixed pack n < 4, else single kind n - 4. Too few jewels opens the
  // goods-lack popup and takes nothing; the event is logged either way.
  void OnClickPurchase(int32_t nIndex) override;
  // The almost-full board (NONE hides the warning).
  void ShowWarning(E_Ability eAbility_);
  // Opens the merge screen on the stored board (power for NONE).
  void OnClickGoInventory();

  E_Ability eAbility() const { return _eAbility; }
  // The kind of single pack n (n >= MIXED_PACKS).
  static E_Ability SingleAbility(int32_t nIndex_);

 private:
  E_Ability _eAbility = E_Ability::NONE;
};

}  // namespace Vellmora
