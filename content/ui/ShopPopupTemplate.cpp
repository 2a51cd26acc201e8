/*
 * Builds the shop popup's object tree in code and hands its buttons, texts and images to the
 * scripts that drive it. Register stores Build in the resource table; when Build runs it makes the
 * frame, the tabs and the contents card, and MergePanel, CoinPanel and JewelPanel then fill that
 * card. The panel builders append to arrays on their scripts, so the order in which cards are made
 * is the index by which a script finds them. The merge panel is left active and the other two
 * start switched off.
 */
#include "content/ui/ShopPopupTemplate.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "content/art/ArtPalette.h"
#include "content/ui/PopupAnimations.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/StringId.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/PopupShop.h"
#include "game/lobby/ShopContentsCoin.h"
#include "game/lobby/ShopContentsJewel.h"
#include "game/lobby/ShopContentsMerge.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

// No opacity at all: passed as an icon's fallback colour, it leaves nothing to see where the
// fallback is drawn.
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr V2 kFrame{640.0f, 1060.0f};
// Panel positions are relative to this card's centre, so a grid has to stay between y -410 and
// 410.
constexpr V2 kContents{620.0f, 820.0f};
constexpr V2 kTab{196.0f, 84.0f};
// Measured from the frame's centre. The contents card sits at -80 and ends at -80 + 410 = 330,
// while the tab strip spans 378 to 462 before a tab's own offset.
constexpr float kTabsY = 420.0f;
// Cards in two columns: merge packs, coin and jewel packs.
constexpr V2 kMergeCard{296.0f, 170.0f};
constexpr V2 kCard{296.0f, 188.0f};
// Cards 296 wide at these centres have inner edges at -4 and 4, a gap of 8, and reach 300 on
// either side, inside the contents' 310.
constexpr std::array<float, 2> kColumnX = {-152.0f, 152.0f};
constexpr V2 kBuy{170.0f, 70.0f};
// Pack counts the panels are laid out for (the balancing's lists).
constexpr int kCoinPacks = 5;
// Seven cards take four rows and leave the last cell empty. A ninth card would open a row centred
// at 310 - 4 * 198 = -482, below the contents card.
constexpr int kJewelPacks = 7;
constexpr const char* kSpinState = "spin";
constexpr float kSpinSeconds = 1.2f;

// Indexed by kind: 0 power, 1 speed, 2 rate of fire, 3 HP. The captions below, the switch in
// SinglePictures and the ability colours are read with the same index, so reorder them together.
constexpr std::array<const char*, 4> kSingleNames = {"PackPower", "PackSpeed", "PackRateOfFire", "PackHP"};
constexpr std::array<int32_t, 4> kSingleCaptions = {StringId::CAPTION_POWER, StringId::CAPTION_SPEED,
                                                    StringId::CAPTION_RATE_OF_FIRE, StringId::CAPTION_HP};

// One tab's object name, icon path and caption id. The pointer and the view refer to string
// literals, which live as long as the program.
struct TabLook {
  const char* name;
  std::string_view icon;
  int32_t caption;
};
// The order must match the order in which Build pushes the panels into arrShopContents, since tab
// t and panel t belong together.
constexpr std::array<TabLook, 3> kTabs = {{{"TabMerge", "ui/icon/merge", StringId::SHOP_TAB_ITEMS},
                                           {"TabCoin", "ui/icon/coin", StringId::CAPTION_COINS},
                                           {"TabJewel", "ui/icon/jewel", StringId::CAPTION_JEWELS}}};

// Puts a template in the slot numbered by its enum value. The table grows when needed: with 3
// entries and slot 5 it becomes 6 long, and slots 3 and 4 hold default values until they are
// bound. Binding a slot again replaces its template.
void Bind(ResourceManager& resources_, E_Resource e_, engine::Template t_) {
  const auto slot = static_cast<std::size_t>(e_);
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = std::move(t_);
}

// The centre of grid cell i, rows from the top at y.
V2 Cell(int i, float top, float step) {
  // The remainder picks the column and the integer division the row. With top 220 and step 178,
  // cell 5 is the right column of row 2: x 152, y 220 - 356 = -136. A negative i would index
  // outside kColumnX.
  return {kColumnX[static_cast<std::size_t>(i % 2)], top - step * static_cast<float>(i / 2)};
}

engine::GameObject* Card(const std::string& name, engine::GameObject& parent, V2 centre, V2 size) {
  engine::Image* card = UiKit::Panel(name, parent, centre, size, UiKit::kCardSkin);
  // The card is only a backdrop, so it must not catch taps; the buttons placed on it do that.
  card->set_raycastTarget(false);
  return card->gameObject();
}

// A buy button with the currency icon left of its price (no icon: the price alone).
engine::Text* PriceButton(engine::GameObject& card, V2 centre, UiKit::Skin skin, std::string_view icon,
                          engine::Button** button) {
  *button = UiKit::ButtonWith("ButtonBuy", card, centre, kBuy, skin);
  // The button comes back through the out parameter and the price text as the result, because
  // callers store them in two separate arrays.
  engine::GameObject& face = *(*button)->gameObject();
  const bool hasIcon = !icon.empty();
  if (hasIcon) UiKit::Icon("Icon", face, {-50.0f, 4.0f}, {44.0f, 44.0f}, icon, UiKit::kBlue);
  // With an icon the text moves right and narrows: the icon covers x -72 to -28 and the text box
  // -33 to 77, within the button's half width of 85. Without one the text is centred in a wider
  // box.
  return UiKit::Label("Price", face, {hasIcon ? 22.0f : 0.0f, 4.0f}, {hasIcon ? 110.0f : 150.0f, 50.0f}, "0",
                      hasIcon ? 32 : 28);
}

// The free pack's button: the advert mark and "Free".
engine::Button* AdvertButton(engine::GameObject& card, V2 centre) {
  engine::Button* button = UiKit::ButtonWith("ButtonBuy", card, centre, kBuy, UiKit::kPurpleButton);
  UiKit::Icon("Icon", *button->gameObject(), {-52.0f, 4.0f}, {44.0f, 44.0f}, "ui/icon/ad", kClear);
  UiKit::ShadowedCaption("Free", *button->gameObject(), {20.0f, 4.0f}, {110.0f, 50.0f},
                         StringId::CAPTION_FREE, 30);
  return button;
}

// A red "+n" tag on the card's corner.
engine::Text* BonusTag(engine::GameObject& card) {
  // Placed from the card's top right corner: the centre is (86, 70), so the tag ends at x 146 and
  // y 92, 2 short of the card's edges at 148 and 94.
  engine::Image* tag = UiKit::Panel("Bonus", card, {kCard.x * 0.5f - 62.0f, kCard.y * 0.5f - 24.0f},
                                    {120.0f, 44.0f}, UiKit::Skin{"ui/badge/count", UiKit::kRed});
  tag->set_raycastTarget(false);
  engine::Text* text = UiKit::Label("Text", *tag->gameObject(), {0.0f, 0.0f}, {104.0f, 36.0f}, "+0", 24);
  return text;
}

// The ball look of a mixed pack: speed behind, power over it, the rate of fire and HP on its feet.
void MixedBall(ShopContentsMerge* p, engine::GameObject& card, V2 centre) {
  // Later children are drawn over earlier ones, so the order matters: the 96 wide speed picture
  // shows as a rim 17 wide around the 62 wide power picture.
  engine::GameObject* ball = UiKit::Node("Ball", card, centre, {110.0f, 110.0f});
  UiKit::Panel("Back", *ball, {0.0f, 0.0f}, {110.0f, 110.0f}, UiKit::kDarkSkin)->set_raycastTarget(false);
  // These arrays get one entry per mixed pack and none for the single-kind packs, so they are
  // shorter than the text and button arrays filled by PackTexts.
  p->arrImageSpeed.push_back(UiKit::Icon("Speed", *ball, {0.0f, 0.0f}, {96.0f, 96.0f}, "speed/1", kClear));
  p->arrImagePower.push_back(UiKit::Icon("Power", *ball, {0.0f, 0.0f}, {62.0f, 62.0f}, "power/1", kClear));
  p->arrImageFireRate.push_back(
      UiKit::Icon("RateOfFire", *ball, {36.0f, -36.0f}, {40.0f, 40.0f}, "rate_of_fire/1", kClear));
  UiKit::Icon("Heart", *ball, {-36.0f, -36.0f}, {40.0f, 40.0f}, "hp/1", kClear);
  p->arrTextHP.push_back(UiKit::Label("HP", *ball, {-36.0f, -38.0f}, {40.0f, 30.0f}, "1", 20));
}

// One pack card's texts on the right half: the caption, level range and count.
// Ink on the light cards of the mixed packs, white on the coloured ones.
void PackTexts(ShopContentsMerge* p, engine::GameObject& card, int32_t captionId, bool ink) {
  // Title, range and price share the column at x 62. The count goes under the picture instead: the
  // ball's box ends at 12 - 55 = -43 and the count's box starts at -46.
  LocalizationText* title = UiKit::Caption("Title", card, {62.0f, 64.0f}, {160.0f, 36.0f}, captionId, 26);
  engine::Text* range = UiKit::Label("LevelRange", card, {62.0f, 26.0f}, {160.0f, 32.0f}, "LV.1 ~ LV.1", 22);
  engine::Text* goods = UiKit::Label("Goods", card, {-80.0f, -62.0f}, {120.0f, 32.0f}, "x1", 26);
  if (ink) {
    // The cast gives the list a single element type; with LocalizationText* and Text* mixed, the
    // loop would not compile.
    for (engine::Text* text : {static_cast<engine::Text*>(title), range, goods}) text->set_color(UiKit::kInk);
  }
  // MergePanel calls this once per card in card order, so entry i of these four arrays belongs to
  // card i, mixed packs first.
  p->arrTextLevelRange.push_back(range);
  p->arrTextGoods.push_back(goods);
  engine::Button* buy = nullptr;
  p->arrTextPrice.push_back(PriceButton(card, {62.0f, -40.0f}, UiKit::kGreenButton, "ui/icon/jewel", &buy));
  p->arrButtonPurchase.push_back(buy);
}

// The single-kind pack's lowest and highest pictures with an arrow between.
void SinglePictures(ShopContentsMerge* p, engine::GameObject& card, std::size_t kind) {
  engine::GameObject* pics = UiKit::Node("Ball", card, {-80.0f, 12.0f}, {130.0f, 110.0f});
  UiKit::Panel("Back", *pics, {0.0f, 0.0f}, {130.0f, 110.0f}, UiKit::kDarkSkin)->set_raycastTarget(false);
  UiKit::Icon("Arrow", *pics, {0.0f, 0.0f}, {26.0f, 26.0f}, "ui/icon/arrow_right", kClear);
  const V2 min{-36.0f, 0.0f};
  const V2 max{36.0f, 0.0f};
  const V2 size{54.0f, 54.0f};
  // Each kind binds its own pair of fields on the script, so the pictures can be changed later
  // without knowing which card they are on.
  switch (kind) {
    case 0:
      p->imagePowerMin = UiKit::Icon("Min", *pics, min, size, "power/1", kClear);
      p->imagePowerMax = UiKit::Icon("Max", *pics, max, size, "power/1", kClear);
      break;
    case 1:
      p->imageSpeedMin = UiKit::Icon("Min", *pics, min, size, "speed/1", kClear);
      p->imageSpeedMax = UiKit::Icon("Max", *pics, max, size, "speed/1", kClear);
      break;
    case 2:
      p->imageFireRateMin = UiKit::Icon("Min", *pics, min, size, "rate_of_fire/1", kClear);
      p->imageFireRateMax = UiKit::Icon("Max", *pics, max, size, "rate_of_fire/1", kClear);
      break;
    // Kind 3, HP. The hearts stay as they are and are not bound; the numbers over them are, and
    // they are made after the hearts so that they are drawn on top.
    default:
      UiKit::Icon("HeartMin", *pics, min, size, "hp/1", UiKit::kRed);
      UiKit::Icon("HeartMax", *pics, max, size, "hp/1", UiKit::kRed);
      p->textHPMin = UiKit::Label("Min", *pics, min, size, "1", 24);
      p->textHPMax = UiKit::Label("Max", *pics, max, size, "1", 24);
      break;
  }
}

void MergeWarning(ShopContentsMerge* p, engine::GameObject& panel) {
  engine::Image* warning = UiKit::Panel("Warning", panel, {0.0f, 358.0f}, {600.0f, 90.0f}, UiKit::kDarkSkin);
  warning->set_raycastTarget(false);
  engine::GameObject& go = *warning->gameObject();
  UiKit::Icon("Exclaim", go, {-264.0f, 0.0f}, {44.0f, 44.0f}, "ui/badge/exclaim", UiKit::kRed);
  p->textWarningInventory = UiKit::Label("Text", go, {-60.0f, 0.0f}, {340.0f, 84.0f}, "", 20);
  p->textWarningInventory->set_color(UiKit::kGold);
  // Two texts joined in either language: shrunk to fit rather than cut.
  p->textWarningInventory->set_resizeTextForBestFit(true);
  p->textWarningInventory->set_resizeTextMaxSize(20);
  p->textWarningInventory->set_resizeTextMinSize(12);
  // The strip is filled closely: the text box ends at -60 + 170 = 110, exactly where the button
  // starts at 200 - 90 = 110. Widening either makes them overlap.
  p->buttonGoInventory = UiKit::CaptionButton("ButtonGoInventory", go, {200.0f, 0.0f}, {180.0f, 72.0f},
                                              UiKit::kBlueButton, StringId::CAPTION_GO_TO_INVENTORY, nullptr);
  p->goWarningInventory = &go;
  // Hidden until goWarningInventory is switched on, which brings the icon, text and button with
  // it.
  go.SetActive(false);
}

// The grid starts below the warning strip: the strip ends at 358 - 45 = 313 and the first row's
// cards begin at 220 + 85 = 305. The step of 178 leaves 8 between cards 170 high.
ShopContentsMerge* MergePanel(engine::GameObject& contents) {
  engine::GameObject* panel = UiKit::Node("Merge", contents, {0.0f, 0.0f}, kContents);
  auto* p = panel->AddComponent<ShopContentsMerge>();
  MergeWarning(p, *panel);
  constexpr float top = 220.0f;
  constexpr float step = 178.0f;
  for (int j = 0; j < ShopContentsMerge::MIXED_PACKS; ++j) {
    engine::GameObject* card = Card("Pack" + std::to_string(j + 1), *panel, Cell(j, top, step), kMergeCard);
    MixedBall(p, *card, {-80.0f, 12.0f});
    PackTexts(p, *card, StringId::SHOP_RANDOM_PACK, true);
  }
  for (std::size_t kind = 0; kind < 4; ++kind) {
    // The single-kind packs continue the numbering after the mixed ones, both for the grid cell
    // and for the arrays. With four mixed packs, rate of fire (kind 2) is card 6.
    const int i = ShopContentsMerge::MIXED_PACKS + static_cast<int>(kind);
    engine::GameObject* card = Card(kSingleNames[kind], *panel, Cell(i, top, step), kMergeCard);
    // Card returns the object that holds the panel's Image, so the lookup finds the card's own
    // background and tints it.
    card->GetComponent<engine::Image>()->set_color(ArtPalette::AbilityColors()[kind]);
    SinglePictures(p, *card, kind);
    PackTexts(p, *card, kSingleCaptions[kind], false);
  }
  return p;
}

// A coin or jewel pack: its icon with the amount under it, the buy button below.
engine::GameObject* GoodsCard(ShopContentsJewel* p, engine::GameObject& parent, int i, V2 centre,
                              std::string_view icon, engine::Color fallback) {
  engine::GameObject* card =
      Card(i == 0 ? std::string("PackFree") : "Pack" + std::to_string(i), parent, centre, kCard);
  // Bigger packs show a bigger heap.
  const float size = 64.0f + 6.0f * static_cast<float>(i);
  engine::Image* image = UiKit::Icon("Icon", *card, {-70.0f, 26.0f}, {size, size}, icon, fallback);
  // The goods arrays get one entry per pack, and a pack without a bonus still pushes a null, so
  // index i means the same pack in each. Readers of arrTextBonusGoods must expect null at 0 and 1.
  p->arrTransIcon.push_back(image->transform());
  p->arrTextGoods.push_back(UiKit::InkLabel("Goods", *card, {60.0f, 26.0f}, {150.0f, 50.0f}, "0", 34));
  // The free pack and the first paid one carry no bonus.
  p->arrTextBonusGoods.push_back(i >= 2 ? BonusTag(*card) : nullptr);
  return card;
}

// ShopContentsCoin is passed to GoodsCard as a ShopContentsJewel, so both panels share the card
// code and the same arrays.
ShopContentsCoin* CoinPanel(engine::GameObject& contents) {
  engine::GameObject* panel = UiKit::Node("Coin", contents, {0.0f, 0.0f}, kContents);
  auto* p = panel->AddComponent<ShopContentsCoin>();
  for (int i = 0; i < kCoinPacks; ++i) {
    const V2 at = Cell(i, 280.0f, 240.0f);
    engine::GameObject& card = *GoodsCard(p, *panel, i, at, "ui/icon/coin", UiKit::kGold);
    if (i == 0) {
      p->arrButtonPurchase.push_back(AdvertButton(card, {0.0f, -52.0f}));
      // The free pack has no price text. The null holds its place, so that arrTextPrice and
      // arrButtonPurchase stay in step.
      p->arrTextPrice.push_back(nullptr);
    } else {
      engine::Button* buy = nullptr;
      p->arrTextPrice.push_back(
          PriceButton(card, {0.0f, -52.0f}, UiKit::kGreenButton, "ui/icon/jewel", &buy));
      p->arrButtonPurchase.push_back(buy);
    }
  }
  // Switched off after it is filled, leaving the merge panel as the one that shows at first.
  panel->SetActive(false);
  return p;
}

// Needs the PopupShop as well as the contents, because the pack grid and the loading look are
// bound on the shop, not on the panel's own script.
ShopContentsJewel* JewelPanel(PopupShop* shop, engine::GameObject& contents) {
  engine::GameObject* panel = UiKit::Node("Jewel", contents, {0.0f, 0.0f}, kContents);
  auto* p = panel->AddComponent<ShopContentsJewel>();
  // The packs get their own node beside the loading node, so either can be shown or hidden while
  // the panel stays active.
  engine::GameObject* packs = UiKit::Node("Packs", *panel, {0.0f, 0.0f}, kContents);
  for (int i = 0; i < kJewelPacks; ++i) {
    const V2 at = Cell(i, 310.0f, 198.0f);
    engine::GameObject& card = *GoodsCard(p, *packs, i, at, "ui/icon/jewel", UiKit::kBlue);
    if (i == 0) {
      p->arrButtonPurchase.push_back(AdvertButton(card, {0.0f, -52.0f}));
      p->arrTextPrice.push_back(nullptr);
    } else {
      engine::Button* buy = nullptr;
      p->arrTextPrice.push_back(PriceButton(card, {0.0f, -52.0f}, UiKit::kGreenButton, "", &buy));
      p->arrButtonPurchase.push_back(buy);
    }
  }
  shop->goJewel = packs;
  // Until the store answers: the loading caption over a ring of dots.
  engine::GameObject* loading = UiKit::Node("Loading", *panel, {0.0f, 60.0f}, {400.0f, 300.0f});
  // A ring of jewels fading round, turning.
  engine::GameObject* ring = UiKit::Node("Ring", *loading, {0.0f, 60.0f}, {150.0f, 150.0f});
  for (int d = 0; d < 8; ++d) {
    // An eighth of a full turn per dot, in radians, on a circle of radius 60: dot 0 is at (60, 0)
    // and dot 2 at (0, 60).
    const float angle = 6.2831853f * static_cast<float>(d) / 8.0f;
    engine::Image* dot = UiKit::Icon("Dot", *ring, {60.0f * std::cos(angle), 60.0f * std::sin(angle)},
                                     {30.0f, 30.0f}, "ui/icon/jewel", UiKit::kBlue);
    engine::Color color = dot->color();
    // Only the alpha changes, so the dot keeps the colour Icon gave it. It climbs from 0.25 at dot
    // 0 to 1 at dot 7, which makes the ring look like a trail when it turns.
    color.a = 0.25f + 0.75f * static_cast<float>(d) / 7.0f;
    dot->set_color(color);
  }
  // The animator sits on the ring, so the dots turn as its children while the caption stays still.
  // The loop ends at 360 degrees, the same pose as 0, and so has no visible jump.
  auto* spin = ring->AddComponent<engine::Animator>();
  spin->AddState(
      engine::ClipBuilder(kSpinState).Loop().Rotation("", {{0.0f, 0.0f}, {kSpinSeconds, 360.0f}}).Build());
  // Must be the name the clip was built with, hence the shared constant.
  spin->set_defaultState(kSpinState);
  UiKit::Caption("Caption", *loading, {0.0f, -60.0f}, {360.0f, 60.0f}, StringId::CAPTION_LOADING, 36)
      ->set_color(UiKit::kInk);
  shop->goJewelLoading = loading;
  loading->SetActive(false);
  panel->SetActive(false);
  return p;
}

}  // namespace

void ShopPopupTemplate::Register(ResourceManager& resources_) {
  Bind(resources_, E_Resource::PopupShop, &ShopPopupTemplate::Build);
}

void ShopPopupTemplate::Build(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  // Added before the parts are made, since the tab loop reads INACTIVE_TAB_Y from it and
  // JewelPanel writes to it.
  auto* p = root.AddComponent<PopupShop>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, -40.0f}, kFrame);
  engine::GameObject* ribbon = UiKit::Panel("TitleRibbon", *frame, {0.0f, kFrame.y * 0.5f - 10.0f},
                                            {400.0f, 96.0f}, UiKit::kRibbonSkin)
                                   ->gameObject();
  UiKit::ShadowedCaption("Title", *ribbon, {0.0f, 6.0f}, {320.0f, 80.0f}, StringId::CAPTION_SHOP, 50);
  p->buttonClose = UiKit::CloseButton(*frame, {kFrame.x * 0.5f - 40.0f, kFrame.y * 0.5f - 40.0f});
  p->buttonClose->gameObject()->set_name("ButtonClose");

  // The tabs sit behind the contents card, so the raised one shows its full face.
  engine::GameObject* tabs = UiKit::Node("Tabs", *frame, {0.0f, kTabsY}, {kFrame.x, kTab.y});
  for (std::size_t t = 0; t < kTabs.size(); ++t) {
    // Centres the three tabs: x is -204, 0 and 204, with 8 between them. The 1 is the middle
    // index, so another number of tabs needs another offset.
    const float x = (static_cast<float>(t) - 1.0f) * (kTab.x + 8.0f);
    // All the tabs start at the inactive height; none is raised here.
    engine::Button* tab = UiKit::ButtonWith(kTabs[t].name, *tabs, {x, static_cast<float>(p->INACTIVE_TAB_Y)},
                                            kTab, UiKit::Skin{"ui/tab/active", UiKit::kBlue});
    UiKit::Icon("Icon", *tab->gameObject(), {-62.0f, 8.0f}, {44.0f, 44.0f}, kTabs[t].icon, kClear);
    UiKit::ShadowedCaption("Label", *tab->gameObject(), {22.0f, 8.0f}, {120.0f, 50.0f}, kTabs[t].caption, 28);
    p->arrButtonTab.push_back(tab);
  }
  // The sliced inner panel behind the goods.
  engine::Image* card = UiKit::Panel("Contents", *frame, {0.0f, -80.0f}, kContents, UiKit::kInnerSkin);
  card->set_raycastTarget(false);
  engine::GameObject& contents = *card->gameObject();
  // Same order as kTabs: merge, coin, jewel.
  p->arrShopContents.push_back(MergePanel(contents));
  p->arrShopContents.push_back(CoinPanel(contents));
  p->arrShopContents.push_back(JewelPanel(p, contents));
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

}  // namespace Vellmora::content
