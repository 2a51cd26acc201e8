#pragma once
namespace engine {
class GameObject;
}
namespace Vellmora {
class ResourceManager;
}

namespace Vellmora::content {

// The shop: a tall frame with the title ribbon, the three tab buttons (items,
// coins, jewels) and one panel per tab. The item panel holds the almost-full
// warning and eight pack cards (four random, then power, speed, rate of fire
// and HP); the coin and jewel panels a grid of pack cards, the free advert
// pack first; the jewel panel also its loading look. Objects are named for
// scripts: "TabMerge", "Merge/Pack1/ButtonBuy", "Coin/PackFree/ButtonBuy",
// "Jewel/Packs/Pack2/ButtonBuy", "Merge/Warning/ButtonGoInventory", "ButtonClose".
class ShopPopupTemplate {
 public:
  static void Register(ResourceManager& resources_);
  static void Build(engine::GameObject& root);
};

}  // namespace Vellmora::content
