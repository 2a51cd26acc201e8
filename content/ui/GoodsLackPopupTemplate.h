#pragma once
namespace engine {
class GameObject;
}
namespace Vellmora {
class ResourceManager;
}

namespace Vellmora::content {

// The goods-lack popup: a small frame with a coin and a jewel look (title
// ribbon and big icon, one shown at a time), the free amount, the advert
// offer, and the advert ("ButtonAD"), shop ("ButtonShop") and close ("ButtonX") buttons.
class GoodsLackPopupTemplate {
 public:
  static void Register(ResourceManager& resources_);
  static void Build(engine::GameObject& root);
};

}  // namespace Vellmora::content
