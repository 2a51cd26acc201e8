#pragma once
#include <cstdint>

namespace Vellmora {

// Index of an object template in the resource registry; popups are shown by it.
enum class E_Resource : int32_t {
  CanvasCoverManager = 0,
  CommonResource = 1,
  PopupBossDungeon = 2,
  PopupCommon = 3,
  PopupDungeonGameFail = 4,
  PopupEpisodeGift = 5,
  PopupGameClear = 6,
  PopupGameClearPreview = 7,
  PopupGameFail = 8,
  PopupGamePause = 9,
  PopupGameReady = 10,
  PopupGoodsLack = 11,
  PopupLanguage = 12,
  PopupMerge = 13,
  PopupPurchaseMergeResult = 14,
  PopupReview = 15,
  PopupShare = 16,
  PopupShop = 17,
  PopupSkill = 18,
  PopupTreasure = 19,
  ResourceManager = 20,
  SoundManager = 21,
};

// The resource's name as written above: popups and screens made from a
// template are named after it, so that they can be found by name.
constexpr const char* E_ResourceName(E_Resource eResource_) {
  constexpr const char* NAMES[] = {"CanvasCoverManager",
                                   "CommonResource",
                                   "PopupBossDungeon",
                                   "PopupCommon",
                                   "PopupDungeonGameFail",
                                   "PopupEpisodeGift",
                                   "PopupGameClear",
                                   "PopupGameClearPreview",
                                   "PopupGameFail",
                                   "PopupGamePause",
                                   "PopupGameReady",
                                   "PopupGoodsLack",
                                   "PopupLanguage",
                                   "PopupMerge",
                                   "PopupPurchaseMergeResult",
                                   "PopupReview",
                                   "PopupShare",
                                   "PopupShop",
                                   "PopupSkill",
                                   "PopupTreasure",
                                   "ResourceManager",
                                   "SoundManager"};
  const auto index = static_cast<int32_t>(eResource_);
  return index >= 0 && index < static_cast<int32_t>(sizeof NAMES / sizeof NAMES[0]) ? NAMES[index] : "Resource";
}

}  // namespace Vellmora
