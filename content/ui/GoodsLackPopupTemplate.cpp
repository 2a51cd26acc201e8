/*
 * Builds the goods-lack popup's node tree and hands its parts to a PopupGoodsLack component.
 * Register stores Build in the resource table under the popup's slot. Build makes one frame and
 * lays two looks of the same size on it, one per currency, then adds the shared amount, offer and
 * buttons, so switching currency means switching which look is active. The component has to be
 * added before the looks, because Look writes straight into its fields.
 */
#include "content/ui/GoodsLackPopupTemplate.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "content/ui/PopupAnimations.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/StringId.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/PopupGoodsLack.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

constexpr V2 kFrame{580.0f, 640.0f};
constexpr V2 kButton{240.0f, 96.0f};
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// The enum value is the table index. The table grows only when the slot lies past its end: size 3
// and slot 5 give size 6, with slots 3 and 4 left default-made. Binding a slot twice keeps the
// later template.
void Bind(ResourceManager& resources_, E_Resource e_, engine::Template t_) {
  const auto slot = static_cast<std::size_t>(e_);
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = std::move(t_);
}

// One currency's look: its title ribbon and the big icon the free goods fly from.
engine::GameObject* Look(const std::string& name, engine::GameObject& frame, int32_t titleId,
                         std::string_view icon, engine::Color fallback,
                         engine::Ref<engine::Transform>* from) {
  // The look has the frame's size and centre, so positions inside it read as frame positions. The
  // ribbon lands at 640 / 2 - 10 = 310 and straddles the top edge at 320.
  engine::GameObject* look = UiKit::Node(name, frame, {0.0f, 0.0f}, kFrame);
  engine::GameObject* ribbon =
      UiKit::Panel("TitleRibbon", *look, {0.0f, kFrame.y * 0.5f - 10.0f}, {460.0f, 96.0f}, UiKit::kRibbonSkin)
          ->gameObject();
  UiKit::ShadowedCaption("Title", *ribbon, {0.0f, 6.0f}, {380.0f, 80.0f}, titleId, 40);
  // Made before the icon, which shares its centre, so the glow lies behind it.
  engine::Image* glow =
      UiKit::Icon("Glow", *look, {0.0f, 120.0f}, {220.0f, 220.0f}, "effect/sparkle", kClear);
  glow->set_color({1.0f, 0.95f, 0.6f, 0.6f});
  *from = UiKit::Icon("Icon", *look, {0.0f, 120.0f}, {150.0f, 150.0f}, icon, fallback)->transform();
  return look;
}

}  // namespace

void GoodsLackPopupTemplate::Register(ResourceManager& resources_) {
  Bind(resources_, E_Resource::PopupGoodsLack, &GoodsLackPopupTemplate::Build);
}

void GoodsLackPopupTemplate::Build(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupGoodsLack>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, kFrame);
  p->goCoin = Look("Coin", *frame, StringId::GOODS_LACK_COINS, "ui/icon/coin", UiKit::kGold, &p->transCoin);
  p->goJewel =
      Look("Jewel", *frame, StringId::GOODS_LACK_JEWELS, "ui/icon/jewel", UiKit::kBlue, &p->transJewel);
  // Both looks fill the same rectangle, so one has to start hidden; the popup begins with the coin
  // look.
  p->goJewel->SetActive(false);
  p->buttonX = UiKit::CloseButton(*frame, {kFrame.x * 0.5f - 40.0f, kFrame.y * 0.5f - 40.0f});
  // The free amount on a dark plate under the icon.
  engine::Image* plate = UiKit::Panel("Quantity", *frame, {0.0f, 10.0f}, {200.0f, 64.0f}, UiKit::kDarkSkin);
  plate->set_raycastTarget(false);
  p->textQuantity = UiKit::Label("Text", *plate->gameObject(), {0.0f, 0.0f}, {190.0f, 60.0f}, "0", 40);
  UiKit::Caption("Offer", *frame, {0.0f, -72.0f}, {500.0f, 70.0f}, StringId::GOODS_LACK_AD_OFFER, 30)
      ->set_color(UiKit::kCream);
  // At -130 and 130 with a width of 240, the two buttons leave a gap of 20 around the frame's
  // centre line.
  p->buttonAD = UiKit::ButtonWith("ButtonAD", *frame, {-130.0f, -220.0f}, kButton, UiKit::kPurpleButton);
  // The icon ends at x = -52 and the caption's box starts at 26 - 75 = -49, so they do not touch.
  UiKit::Icon("Icon", *p->buttonAD->gameObject(), {-78.0f, 4.0f}, {52.0f, 52.0f}, "ui/icon/ad", kClear);
  UiKit::ShadowedCaption("Caption", *p->buttonAD->gameObject(), {26.0f, 4.0f}, {150.0f, 64.0f},
                         StringId::CAPTION_WATCH_AD, 32);
  p->buttonShop = UiKit::ButtonWith("ButtonShop", *frame, {130.0f, -220.0f}, kButton, UiKit::kYellowButton);
  UiKit::Icon("Icon", *p->buttonShop->gameObject(), {-78.0f, 4.0f}, {52.0f, 52.0f}, "ui/icon/shop", kClear);
  UiKit::ShadowedCaption("Caption", *p->buttonShop->gameObject(), {26.0f, 4.0f}, {150.0f, 64.0f},
                         StringId::GOODS_LACK_GO_SHOP, 32);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

}  // namespace Vellmora::content
