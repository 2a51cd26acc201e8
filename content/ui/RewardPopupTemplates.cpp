/*
 * Builds the treasure chest popup and the episode gift popup as node trees. Register binds one
 * builder to each resource slot. Both builders work alike: BeginPopup, the popup component, the
 * frame with its title ribbon, then the contents, with the nodes that change later stored in the
 * component's fields. The treasure popup also collects the transforms to be tweened in a list
 * whose order follows the order of building, while the gift popup carries its own animation clip
 * on the gift node.
 */
#include "content/ui/RewardPopupTemplates.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "content/ui/PopupAnimations.h"
#include "content/ui/UiKit.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/StringId.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/PopupEpisodeGift.h"
#include "game/lobby/PopupTreasure.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

// The time of the last scale key in the gift clip. The other keys are fixed seconds, the latest at
// 0.8, so this has to stay above that to keep the keys in order.
constexpr float GIFT_ANIMATION_SECONDS = 1.2f;

// The value top is the ribbon's centre, not its edge. Both callers pass half the frame's height
// less 20, so the ribbon stands out 30 above the frame: for the 900 frame, 430 + 50 = 480 against
// 450.
void Title(engine::GameObject& frame, float top, int32_t titleId) {
  engine::GameObject* ribbon =
      UiKit::Panel("TitleRibbon", frame, {0.0f, top}, {440.0f, 100.0f}, UiKit::kRibbonSkin)->gameObject();
  UiKit::ShadowedCaption("Title", *ribbon, {0.0f, 6.0f}, {360.0f, 80.0f}, titleId, 46);
}

// A currency amount with its icon on the left.
engine::Text* Amount(engine::GameObject& node, V2 size, std::string_view icon, engine::Color fallback) {
  // Icon and number share the width without overlap. For 230 x 70 the icon is centred at -115 + 35
  // = -80 and covers -115 to -45; the label is 160 wide around 35 and covers -45 to 115. The size
  // has to match the node's own and be wider than it is high.
  UiKit::Icon("Icon", node, {-size.x * 0.5f + size.y * 0.5f, 0.0f}, {size.y, size.y}, icon, fallback);
  return UiKit::Label("Amount", node, {size.y * 0.5f, 0.0f}, {size.x - size.y, size.y}, "0", 40);
}

void Chest(PopupTreasure* p, engine::GameObject& frame, V2 centre) {
  p->spriteBoxClose = UiKit::Art("effect/chest_closed");
  p->spriteBoxOpen = UiKit::Art("effect/chest_open");
  // Only the closed sprite is tested, and it decides for the whole box. With art the box is a 240
  // square tinted white, which leaves the picture's colours unchanged; without it, a flat gold
  // block of 200 x 160.
  const bool drawn = static_cast<bool>(p->spriteBoxClose);
  engine::Image* sun = UiKit::Panel("Sunlight", frame, centre, {320.0f, 320.0f}, {1.0f, 1.0f, 0.7f, 0.25f});
  sun->set_raycastTarget(false);
  p->goSunlight = sun->gameObject();
  p->imageTreasureBox =
      UiKit::Panel("TreasureBox", frame, centre, drawn ? V2{240.0f, 240.0f} : V2{200.0f, 160.0f},
                   drawn ? engine::Color::white() : UiKit::kGold);
  p->imageTreasureBox->set_preserveAspect(true);
  p->imageTreasureBox->set_raycastTarget(false);
  p->transTreasureBox = p->imageTreasureBox->transform();
  p->goParticle = UiKit::Node("Particle", frame, centre, {10.0f, 10.0f});
  p->goParticleReady = UiKit::Node("ParticleReady", frame, centre, {10.0f, 10.0f});
}

// Needs p->goAcquire to be set, since the slots are built under it. The three arrays run in
// parallel: index i picks the name, the icon and the component field that receives the count
// label.
void AcquireSlots(PopupTreasure* p) {
  const char* names[] = {"Power", "Speed", "RateOfFire", "HP"};
  const char* icons[] = {"power/1", "speed/1", "rate_of_fire/1", "hp/1"};
  engine::Ref<engine::Text>* texts[] = {&p->textAcquirePower, &p->textAcquireSpeed, &p->textAcquireRateOfFire,
                                        &p->textAcquireHP};
  for (int i = 0; i < 4; ++i) {
    // Centres fall at -210, -70, 70 and 210. Cards 120 wide leave gaps of 20, and the outer edges
    // at -270 and 270 stay inside the 560 wide node.
    engine::Image* slot =
        UiKit::Panel(names[i], *p->goAcquire, {-210.0f + 140.0f * static_cast<float>(i), 50.0f},
                     {120.0f, 120.0f}, UiKit::kCardSkin);
    slot->set_raycastTarget(false);
    // The fallback colour is fully transparent, so without art the card stays bare instead of
    // showing a coloured block.
    UiKit::Icon("Icon", *slot->gameObject(), {0.0f, 10.0f}, {80.0f, 80.0f}, icons[i],
                {0.0f, 0.0f, 0.0f, 0.0f});
    *texts[i] = UiKit::InkLabel("Count", *slot->gameObject(), {0.0f, -40.0f}, {110.0f, 40.0f}, "0", 30);
    p->arrTransformForTween.push_back(slot->transform());
  }
}

void Bind(ResourceManager& resources_, E_Resource e_, engine::Template t_) {
  const auto slot = static_cast<std::size_t>(e_);
  // Resizes only upwards, so the two bindings made by Register can come in either order without
  // one cutting off the other.
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = std::move(t_);
}

}  // namespace

void RewardPopupTemplates::Register(ResourceManager& resources_) {
  Bind(resources_, E_Resource::PopupTreasure, BuildTreasure);
  Bind(resources_, E_Resource::PopupEpisodeGift, BuildEpisodeGift);
}

void RewardPopupTemplates::BuildTreasure(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupTreasure>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {620.0f, 900.0f});
  Title(*frame, 430.0f, StringId::CAPTION_TREASURE_CHEST);
  p->buttonX = UiKit::CloseButton(*frame, {270.0f, 410.0f});
  // Ink on the cream frame: the caption's light default vanished into it.
  UiKit::Caption("Desc", *frame, {0.0f, 320.0f}, {520.0f, 70.0f}, StringId::TREASURE_DESC, 30)
      ->set_color(UiKit::kInk);
  Chest(p, *frame, {0.0f, 130.0f});
  // Has to come before AcquireSlots and the coin and jewel panels, which all dereference
  // goAcquire.
  p->goAcquire = UiKit::Node("Acquire", *frame, {0.0f, -120.0f}, {560.0f, 220.0f});
  AcquireSlots(p);
  engine::GameObject* coin =
      UiKit::Panel("Coin", *p->goAcquire, {-130.0f, -70.0f}, {230.0f, 70.0f}, UiKit::kDarkSkin)->gameObject();
  p->transCoin = coin->transform();
  p->textCoin = Amount(*coin, {230.0f, 70.0f}, "ui/icon/coin", UiKit::kGold);
  engine::GameObject* jewel =
      UiKit::Panel("Jewel", *p->goAcquire, {130.0f, -70.0f}, {230.0f, 70.0f}, UiKit::kDarkSkin)->gameObject();
  p->transJewel = jewel->transform();
  p->textJewel = Amount(*jewel, {230.0f, 70.0f}, "ui/icon/jewel", UiKit::kBlue);
  // Pushed after AcquireSlots has added its four, so the list reads Power, Speed, RateOfFire, HP,
  // coin, jewel. Moving either step changes the order in which the tweens find them.
  p->arrTransformForTween.push_back(p->transCoin);
  p->arrTransformForTween.push_back(p->transJewel);
  // Covers y -245 to -95 and so overlaps the Acquire node, which spans -230 to -10; the two are
  // not readable at the same time.
  p->goInventoryAlmostFull =
      UiKit::Panel("InventoryAlmostFull", *frame, {0.0f, -170.0f}, {540.0f, 150.0f}, UiKit::kInnerSkin)
          ->gameObject();
  UiKit::Caption("Warning", *p->goInventoryAlmostFull, {0.0f, 0.0f}, {500.0f, 130.0f},
                 StringId::TREASURE_MAKE_ROOM, 28);
  const V2 button{300.0f, 96.0f};
  // The three buttons share one spot and one size, so a single one has to be active at a time or
  // the others cover it. The component holds a pointer to each.
  p->buttonOpen = UiKit::CaptionButton("ButtonOpen", *frame, {0.0f, -360.0f}, button, UiKit::kPurpleButton,
                                       StringId::TREASURE_OPEN, nullptr);
  p->buttonInventory = UiKit::CaptionButton("ButtonInventory", *frame, {0.0f, -360.0f}, button,
                                            UiKit::kBlueButton, StringId::CAPTION_MERGE, nullptr);
  p->buttonClose = UiKit::CaptionButton("ButtonClose", *frame, {0.0f, -360.0f}, button, UiKit::kGreenButton,
                                        StringId::OK, nullptr);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void RewardPopupTemplates::BuildEpisodeGift(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupEpisodeGift>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {600.0f, 640.0f});
  Title(*frame, 300.0f, StringId::EPISODE_GIFT_TITLE);
  UiKit::Caption("Desc", *frame, {0.0f, 190.0f}, {520.0f, 80.0f}, StringId::EPISODE_GIFT_DESC, 30)
      ->set_color(UiKit::kInk);
  engine::GameObject* gift = UiKit::Node("Gift", *frame, {0.0f, -20.0f}, {260.0f, 260.0f});
  // The group lets one alpha value fade the whole gift node with its icon. The clip below animates
  // this component, so both have to be on the same node.
  gift->AddComponent<engine::CanvasGroup>();
  engine::Image* icon =
      UiKit::Icon("Icon", *gift, {0.0f, 20.0f}, {180.0f, 180.0f}, "ui/icon/gift", UiKit::kRed);
  p->transIcon = icon->transform();
  // Hangs on the frame and not on the gift node, so the amount neither scales nor fades with the
  // gift.
  engine::GameObject* count =
      UiKit::Panel("Count", *frame, {0.0f, -220.0f}, {240.0f, 80.0f}, UiKit::kDarkSkin)->gameObject();
  p->textCount = Amount(*count, {240.0f, 80.0f}, "ui/icon/jewel", UiKit::kBlue);
  auto* animator = gift->AddComponent<engine::Animator>();
  // The empty path means the animator's own node, so the clip moves Gift and leaves the icon's
  // transform, kept in transIcon, alone. The scale overshoots to 1.2 at 0.3 s, settles to 1.0 at
  // 0.5, swells to 1.1 at 0.8 and rests at 1.0 at 1.2 s. Alpha is full by 0.3 s, so the later
  // bounces are seen at full strength.
  animator->AddState(
      engine::ClipBuilder(PopupEpisodeGift::ANIMATION_NAME)
          .Smooth()
          .Scale("", {{0.0f, 0.0f}, {0.3f, 1.2f}, {0.5f, 1.0f}, {0.8f, 1.1f}, {GIFT_ANIMATION_SECONDS, 1.0f}})
          .Alpha<engine::CanvasGroup>("", {{0.0f, 0.0f}, {0.3f, 1.0f}}));
  p->aniGift = animator;
}

}  // namespace Vellmora::content
