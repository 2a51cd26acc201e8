/*
 * Builds the common message box, the popups around a stage, the loading cover and the currency
 * bar, and registers these and the other popup templates. Register fills the resource table with
 * builder functions, so no node is made until a template runs. A builder receives an empty root,
 * adds the popup component, creates the parts in drawing order and stores them in the component's
 * fields. BuildTopGoods is the exception: Register does not bind it, so it has to be called
 * directly.
 */
#include "content/ui/PopupTemplates.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "content/stage/StageArt.h"
#include "content/ui/BossDungeonPopupTemplate.h"
#include "content/ui/GoodsLackPopupTemplate.h"
#include "content/ui/MergePopupTemplate.h"
#include "content/ui/MetaPopupTemplates.h"
#include "content/ui/PopupAnimations.h"
#include "content/ui/PurchaseMergeResultTemplate.h"
#include "content/ui/RewardPopupTemplates.h"
#include "content/ui/ShopPopupTemplate.h"
#include "content/ui/SkillPopupTemplate.h"
#include "content/ui/TutorialTemplate.h"
#include "content/ui/UiKit.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StringId.h"
#include "game/framework/CommonResource.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/EffectFlyGoodsToBar.h"
#include "game/lobby/PopupDungeonGameFail.h"
#include "game/lobby/PopupGameClear.h"
#include "game/lobby/PopupGameClearPreview.h"
#include "game/lobby/PopupGameFail.h"
#include "game/lobby/PopupGamePause.h"
#include "game/lobby/PopupGameReady.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/ui/PopupCommon.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

// Popups are built inactive, so their components wake on their first show with
// A ribbon across the top edge of a frame with the popup's title on it.
void TitleRibbon(engine::GameObject& frame, float top, int32_t titleId) {
  // The height given is the ribbon's centre. With 300 in a frame that ends at 330, the ribbon
  // covers 252 to 348 and overhangs the edge by 18.
  engine::GameObject* ribbon =
      UiKit::Panel("TitleRibbon", frame, {0.0f, top}, {400.0f, 96.0f}, UiKit::kRibbonSkin)->gameObject();
  // Inside the ribbon's folded ends.
  UiKit::ShadowedCaption("Title", *ribbon, {0.0f, 6.0f}, {320.0f, 80.0f}, titleId, 50);
}

// A caption in ink, straight on a light panel.
void InkCaption(const std::string& name, engine::GameObject& parent, V2 centre, V2 size, int32_t stringId,
                int fontSize) {
  UiKit::Caption(name, parent, centre, size, stringId, fontSize)->set_color(UiKit::kInk);
}

// A button face with an icon left of its caption.
void IconCaption(engine::Button& button, V2 size, std::string_view icon, int32_t captionId, int fontSize) {
  // The icon grows with the button's height: a height of 96 gives about 54 units. The size is
  // handed in and not read from the button, so it must match the one the button was made with.
  const float iconSize = size.y * 0.56f;
  // Asks for the picture first, because a missing icon changes the layout: the caption then takes
  // the whole face and no icon node is made.
  const bool hasIcon = static_cast<bool>(UiKit::Art(icon));
  // The caption takes what the icon leaves, short of the button's rounded ends.
  const float left = -size.x * 0.5f + (hasIcon ? 26.0f + iconSize + 4.0f : UiKit::kCaptionEndMargin);
  // Without an icon both ends are inset equally and the caption is centred. With one, a 220 by 96
  // button has its left end at -110 + 26 + 53.76 + 4 = -26.24, and the caption is centred between
  // that and the right end.
  const float right = size.x * 0.5f - UiKit::kCaptionEndMargin;
  if (hasIcon) {
    UiKit::Icon("Icon", *button.gameObject(), {-size.x * 0.5f + 26.0f + iconSize * 0.5f, 3.0f},
                {iconSize, iconSize}, icon, {0.0f, 0.0f, 0.0f, 0.0f});
  }
  UiKit::ShadowedCaption("Label", *button.gameObject(), {(left + right) * 0.5f, 4.0f},
                         {right - left, size.y * UiKit::kCaptionHeightShare}, captionId, fontSize);
}

// Uses the enum value as index and lengthens the table when needed. Later bindings overwrite
// earlier ones, so the order of registration matters if two share a slot.
void Bind(ResourceManager& resources_, E_Resource e_, engine::Template t_) {
  const auto slot = static_cast<std::size_t>(e_);
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = std::move(t_);
}

// The stage badge: a normal and a boss look with the stage number over them.
template <typename P>
void StageBadge(P* popup, engine::GameObject& parent, V2 centre, float size) {
  // Works with any popup type that has goStageNormal, goStageBoss and textStage. Both looks are
  // made in the same place and left active, so the popup has to hide one of them.
  const V2 box{size, size};
  popup->goStageNormal =
      UiKit::Icon("StageNormal", parent, centre, box, "ui/badge/stage_normal", UiKit::kBlue)->gameObject();
  popup->goStageBoss =
      UiKit::Icon("StageBoss", parent, centre, box, "ui/badge/stage_boss", UiKit::kRed)->gameObject();
  // The label scales with the badge: a size of 160 gives a font of 64 and a lift of 3.2, a size of
  // 130 a font of 52. It comes after both looks and is readable on either.
  engine::Text* number = UiKit::Label("StageNumber", parent, centre + V2{0.0f, size * 0.02f}, box, "1",
                                      static_cast<int>(size * 0.4f));
  popup->textStage = number;
}

// Builds one of the message box's two sizes and stores its parts in the matching set of fields.
// Everything vertical follows from the height, so the small and the large frame keep the same
// margins.
void MessageFrame(PopupCommon* p, engine::GameObject& root, bool large) {
  const float h = large ? 760.0f : 460.0f;
  engine::GameObject* frame = UiKit::Node(large ? "Large" : "Small", root, {0.0f, 0.0f}, {600.0f, h});
  UiKit::Apply(*frame->AddComponent<engine::Image>(), UiKit::kPopupSkin);
  // The message sits on an inset card between the close button and the buttons.
  UiKit::Panel("Card", *frame, {0.0f, 40.0f}, {520.0f, h - 240.0f}, UiKit::kInnerSkin)
      ->set_raycastTarget(false);
  // Keeps the buttons 80 above the lower edge: -150 in the small frame and -300 in the large one.
  const float y = -h * 0.5f + 80.0f;
  // CaptionButton fills these in, which lets the popup change the button texts later; other
  // callers pass nullptr when they do not need the text.
  LocalizationText* one = nullptr;
  LocalizationText* cancel = nullptr;
  LocalizationText* apply = nullptr;
  engine::Button* x = UiKit::CloseButton(*frame, {260.0f, h * 0.5f - 40.0f});
  // The single button covers -130 to 130 and so overlaps the cancel and apply pair, which cover
  // -260 to -20 and 20 to 260. They are alternatives: the popup has to show either the one or the
  // pair.
  engine::Button* b1 = UiKit::CaptionButton("ButtonOne", *frame, {0.0f, y}, {260.0f, 96.0f},
                                            UiKit::kGreenButton, StringId::OK, &one);
  engine::Button* bl = UiKit::CaptionButton("ButtonCancel", *frame, {-140.0f, y}, {240.0f, 96.0f},
                                            UiKit::kRedButton, StringId::CANCEL, &cancel);
  engine::Button* br = UiKit::CaptionButton("ButtonApply", *frame, {140.0f, y}, {240.0f, 96.0f},
                                            UiKit::kGreenButton, StringId::OK, &apply);
  // The same parts go to one of two field sets. A new button needs a line in both branches, or one
  // size would leave its field unset.
  if (large) {
    p->largeObject = frame;
    p->buttonLargeX = x;
    p->buttonLargeOne = b1;
    p->textLargeOne = one;
    p->buttonLargeCancel = bl;
    p->textLargeCancel = cancel;
    p->buttonLargeApply = br;
    p->textLargeApply = apply;
  } else {
    p->smallObject = frame;
    p->buttonSmallX = x;
    p->buttonSmallOne = b1;
    p->textSmallOne = one;
    p->buttonSmallCancel = bl;
    p->textSmallCancel = cancel;
    p->buttonSmallApply = br;
    p->textSmallApply = apply;
  }
}

// The buttons shared by the pause and failure popups.
void FailButtons(PopupDungeonGameFail* p, engine::GameObject& frame) {
  // The pause and fail builders pass their own popups here, so those types must stay convertible
  // to PopupDungeonGameFail. The positions are fixed for the 580 by 660 frame the three callers
  // use: the close button sits 40 in from the corner at (290, 330).
  p->buttonX = UiKit::CloseButton(frame, {250.0f, 290.0f});
  p->buttonRetry = UiKit::CaptionButton("ButtonRetry", frame, {-130.0f, -230.0f}, {220.0f, 96.0f},
                                        UiKit::kBlueButton, StringId::RETRY, nullptr);
  p->buttonHome =
      UiKit::ButtonWith("ButtonHome", frame, {130.0f, -230.0f}, {220.0f, 96.0f}, UiKit::kRedButton);
  // Repeats the size given to the button two lines up; change both together or the caption will be
  // misplaced.
  IconCaption(*p->buttonHome, {220.0f, 96.0f}, "ui/icon/home", StringId::CAPTION_HOME, 34);
}

// A currency amount with its icon on the left.
engine::Text* Amount(engine::GameObject& node, V2 size, std::string_view icon, engine::Color fallback) {
  // The icon is a square as high as the node, flush with its left end, and the label takes the
  // rest. For 220 by 70 the icon covers -110 to -40 and the label -40 to 110.
  UiKit::Icon("Icon", node, {-size.x * 0.5f + size.y * 0.5f, 0.0f}, {size.y, size.y}, icon, fallback);
  return UiKit::Label("Amount", node, {size.y * 0.5f, 0.0f}, {size.x - size.y, size.y}, "0", 40);
}

// The chest's look; the popup swaps between the two pictures itself.
void TreasureBox(PopupGameClear* p, engine::GameObject& frame, V2 centre) {
  // Both chest pictures are stored on the popup, but the closed one alone decides between the
  // drawn look and the plain gold block.
  p->spriteBoxClose = UiKit::Art("effect/chest_closed");
  p->spriteBoxOpen = UiKit::Art("effect/chest_open");
  const bool drawn = static_cast<bool>(p->spriteBoxClose);
  // The drawn chest is tinted white so that its own colours show; without the picture a gold box
  // of 200 by 160 takes its place.
  p->imageTreasureBox =
      UiKit::Panel("TreasureBox", frame, centre, drawn ? V2{220.0f, 220.0f} : V2{200.0f, 160.0f},
                   drawn ? engine::Color::white() : UiKit::kGold);
  p->imageTreasureBox->set_preserveAspect(true);
  p->transTreasureBox = p->imageTreasureBox->transform();
  engine::Image* sun = UiKit::Panel("Sunlight", frame, centre, {300.0f, 300.0f}, {1.0f, 1.0f, 0.7f, 0.25f});
  sun->set_raycastTarget(false);
  // The glow is used just with a drawn chest. It is larger than the plain light, 420 against 300,
  // so the light reaches well past the 220-unit chest. If the sprite is missing, the faint square
  // stays as it was made.
  if (drawn) {
    if (engine::Sprite glow = StageArt::Get().Sprite("glow")) {
      sun->set_sprite(std::move(glow));
      sun->set_color({1.0f, 0.92f, 0.5f, 0.85f});
      sun->rectTransform()->set_sizeDelta({420.0f, 420.0f});
    }
  }
  p->goSunlight = sun->gameObject();
  // The light is created after the chest and would cover it. Moving it to the front of the sibling
  // list puts it behind the chest and everything else on the frame.
  p->goSunlight->transform()->SetAsFirstSibling();
}

// Adds the four slots for won items. It parents them to goAcquire, so that node must already be
// set on the popup.
void AcquireSlots(PopupGameClear* p) {
  const char* names[] = {"Power", "Speed", "RateOfFire", "HP"};
  const char* icons[] = {"power/1", "speed/1", "rate_of_fire/1", "hp/1"};
  // Pointers to the popup's own fields, so the loop can fill the four texts by index. The three
  // arrays must keep the same order.
  engine::Ref<engine::Text>* texts[] = {&p->textAcquirePower, &p->textAcquireSpeed, &p->textAcquireRateOfFire,
                                        &p->textAcquireHP};
  for (int i = 0; i < 4; ++i) {
    // The centres run -210, -70, 70 and 210; slots 120 wide leave 20 between them and end 10 short
    // of the 560-unit parent.
    engine::Image* slot =
        UiKit::Panel(names[i], *p->goAcquire, {-210.0f + 140.0f * static_cast<float>(i), 40.0f},
                     {120.0f, 120.0f}, UiKit::kCardSkin);
    slot->set_raycastTarget(false);
    UiKit::Icon("Icon", *slot->gameObject(), {0.0f, 10.0f}, {80.0f, 80.0f}, icons[i],
                {0.0f, 0.0f, 0.0f, 0.0f});
    *texts[i] = UiKit::InkLabel("Count", *slot->gameObject(), {0.0f, -40.0f}, {110.0f, 40.0f}, "0", 30);
    // Collected in the order of the slots, so the popup can animate them one after another or by
    // the same index.
    p->arrTransformForTween.push_back(slot->transform());
  }
}

}  // namespace

// Fills the resource table before any popup is asked for. The templates bound with Bind are built
// by this class or, for the skill popup, by a Build passed directly; the others bind themselves.
void PopupTemplates::Register(ResourceManager& resources_) {
  Bind(resources_, E_Resource::CanvasCoverManager, BuildCover);
  Bind(resources_, E_Resource::PopupCommon, BuildPopupCommon);
  Bind(resources_, E_Resource::PopupGameReady, BuildGameReady);
  Bind(resources_, E_Resource::PopupGameClearPreview, BuildGameClearPreview);
  Bind(resources_, E_Resource::PopupGamePause, BuildGamePause);
  Bind(resources_, E_Resource::PopupGameFail, BuildGameFail);
  Bind(resources_, E_Resource::PopupDungeonGameFail, BuildDungeonGameFail);
  Bind(resources_, E_Resource::PopupGameClear, BuildGameClear);
  RewardPopupTemplates::Register(resources_);
  MergePopupTemplate::Register(resources_);
  BossDungeonPopupTemplate::Register(resources_);
  PurchaseMergeResultTemplate::Register(resources_);
  Bind(resources_, E_Resource::PopupSkill, SkillPopupTemplate::Build);
  MetaPopupTemplates::Register(resources_);
  ShopPopupTemplate::Register(resources_);
  GoodsLackPopupTemplate::Register(resources_);
  // The tutorial goes to the common resources and not to the table above. If their singleton does
  // not exist yet, this step is skipped without a message, so it has to be created before Register
  // runs for the tutorial to be bound here.
  if (CommonResource* common = CommonResource::singletonInstance()) TutorialTemplate::Register(*common);
}

void PopupTemplates::BuildPopupCommon(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupCommon>();
  MessageFrame(p, root, false);
  MessageFrame(p, root, true);
  // Both sizes are built up front and the small one is left as the starting look. This has to
  // follow the second MessageFrame call, which sets largeObject.
  p->largeObject->SetActive(false);
  // The message sits above both frames; the animation scales whichever is shown.
  engine::GameObject* frame = UiKit::Node("Frame", root, {0.0f, 40.0f}, {480.0f, 200.0f});
  // Id 0 because the message is not known yet; the popup keeps the text and sets it for each use.
  // One text serves both sizes, as it belongs to neither frame.
  p->descText = UiKit::Localized("Desc", *frame, {0.0f, 0.0f}, {480.0f, 200.0f}, 0, 36);
  p->descText->set_color(UiKit::kInk);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGameReady(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupGameReady>();
  engine::GameObject* frame = UiKit::Node("Frame", root, {0.0f, 120.0f}, {600.0f, 300.0f});
  // The badge covers 0 to 160 and the banner below it -145 to -15, so the two stay apart while the
  // banner is at its normal scale.
  StageBadge(p, *frame, {0.0f, 80.0f}, 160.0f);
  engine::GameObject* banner =
      UiKit::Panel("Banner", *frame, {0.0f, -80.0f}, {560.0f, 130.0f}, UiKit::kRibbonSkin)->gameObject();
  UiKit::ShadowedCaption("Ready", *banner, {0.0f, 8.0f}, {480.0f, 110.0f}, StringId::READY_TITLE, 64);
  // The banner and the root get an animator each. The root's scales the whole frame and the
  // banner's scales the banner inside it, so the two never write the same node.
  p->aniReady = PopupAnimations::AddReadyBanner(*banner);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGameClearPreview(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupGameClearPreview>();
  engine::GameObject* frame = UiKit::Node("Frame", root, {0.0f, 120.0f}, {600.0f, 300.0f});
  StageBadge(p, *frame, {0.0f, 100.0f}, 160.0f);
  engine::GameObject* banner =
      UiKit::Panel("Banner", *frame, {0.0f, -60.0f}, {600.0f, 140.0f}, UiKit::kRibbonSkin)->gameObject();
  // Kept on the popup, unlike the fixed caption of the ready banner, so the wording can be changed
  // from the plain stage clear text.
  p->textComplete =
      UiKit::Caption("Complete", *banner, {0.0f, 8.0f}, {500.0f, 120.0f}, StringId::STAGE_CLEAR, 56);
  p->aniReady = PopupAnimations::AddReadyBanner(*banner);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGamePause(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupGamePause>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {580.0f, 660.0f});
  TitleRibbon(*frame, 300.0f, StringId::PAUSE_TITLE);
  FailButtons(p, *frame);
  p->buttonResume =
      UiKit::ButtonWith("ButtonResume", *frame, {0.0f, 80.0f}, {360.0f, 110.0f}, UiKit::kGreenButton);
  IconCaption(*p->buttonResume, {360.0f, 110.0f}, "ui/icon/play", StringId::PAUSE_RESUME, 42);
  // The row is a backdrop that takes no rays, so a touch on it does not toggle anything; the
  // 64-unit box on its left is the button.
  UiKit::Panel("AutoSkillRow", *frame, {0.0f, -90.0f}, {440.0f, 96.0f}, UiKit::kInnerSkin)
      ->set_raycastTarget(false);
  p->buttonAutoSkill =
      UiKit::ButtonWith("ButtonAutoSkill", *frame, {-150.0f, -90.0f}, {64.0f, 64.0f}, UiKit::kDarkSkin);
  // The check mark is a child of the box button and starts visible, so the popup must set it from
  // the current choice when it opens.
  p->goAutoSkillCheck = UiKit::Icon("Check", *p->buttonAutoSkill->gameObject(), {0.0f, 2.0f}, {56.0f, 56.0f},
                                    "ui/icon/check", UiKit::kGold)
                            ->gameObject();
  // The text starts at 40 - 150 = -110, just right of the box, which ends at -118.
  InkCaption("AutoSkill", *frame, {40.0f, -88.0f}, {300.0f, 64.0f}, StringId::PAUSE_AUTO_SKILL, 32);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGameFail(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupGameFail>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {580.0f, 660.0f});
  TitleRibbon(*frame, 300.0f, StringId::FAIL_TITLE);
  InkCaption("Continue", *frame, {0.0f, 196.0f}, {440.0f, 56.0f}, StringId::FAIL_CONTINUE, 36);
  FailButtons(p, *frame);
  // The coin button is stored as buttonResume although its node is called ButtonContinueCoin; look
  // for the field, not the node name, when following the resume path.
  p->buttonResume =
      UiKit::ButtonWith("ButtonContinueCoin", *frame, {0.0f, 100.0f}, {360.0f, 100.0f}, UiKit::kGreenButton);
  engine::GameObject& coin = *p->buttonResume->gameObject();
  UiKit::Icon("Coin", coin, {-60.0f, 3.0f}, {64.0f, 64.0f}, "ui/icon/coin", {0.0f, 0.0f, 0.0f, 0.0f});
  // The price is a plain number label and not a localized caption, so the popup can write the
  // amount into it.
  p->textCoinPrice = UiKit::Label("Price", coin, {30.0f, 4.0f}, {180.0f, 100.0f}, "0", 44);
  p->buttonContinueAD =
      UiKit::ButtonWith("ButtonContinueAD", *frame, {0.0f, -40.0f}, {360.0f, 100.0f}, UiKit::kPurpleButton);
  // The group sits on the button's own node and so reaches the icon and caption added below it.
  // That lets the popup fade or disable the advert button as a whole.
  p->groupContinueAD = p->buttonContinueAD->gameObject()->AddComponent<engine::CanvasGroup>();
  IconCaption(*p->buttonContinueAD, {360.0f, 100.0f}, "ui/icon/ad", StringId::FAIL_CONTINUE_AD, 38);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildDungeonGameFail(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupDungeonGameFail>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {580.0f, 660.0f});
  TitleRibbon(*frame, 300.0f, StringId::DUNGEON_FAIL_TITLE);
  // The boss that won, so the middle of the frame is not bare.
  engine::GameObject* card =
      UiKit::Panel("Card", *frame, {0.0f, 30.0f}, {440.0f, 300.0f}, UiKit::kInnerSkin)->gameObject();
  // The card lies in front of the frame but is not meant to be touched, so it lets rays pass.
  card->GetComponent<engine::Image>()->set_raycastTarget(false);
  UiKit::Icon("Boss", *card, {0.0f, 30.0f}, {170.0f, 170.0f}, "ui/badge/stage_boss",
              {0.0f, 0.0f, 0.0f, 0.0f});
  InkCaption("TryAgain", *card, {0.0f, -100.0f}, {400.0f, 60.0f}, StringId::DUNGEON_FAIL_TRY_AGAIN, 36);
  // Added after the card so that the buttons are drawn over it should the two ever overlap; here
  // the card ends at -120 and the buttons begin at -182.
  FailButtons(p, *frame);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGameClear(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupGameClear>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {620.0f, 900.0f});
  engine::GameObject* ribbon =
      UiKit::Panel("TitleRibbon", *frame, {0.0f, 430.0f}, {540.0f, 110.0f}, UiKit::kRibbonSkin)->gameObject();
  // The ribbon is made by hand here and not with TitleRibbon, because the popup needs to hold the
  // text to change it.
  p->textComplete =
      UiKit::Caption("Complete", *ribbon, {0.0f, 8.0f}, {460.0f, 90.0f}, StringId::STAGE_CLEAR, 50);
  StageBadge(p, *frame, {0.0f, 300.0f}, 130.0f);
  TreasureBox(p, *frame, {0.0f, 120.0f});
  // Two empty nodes at the chest's centre, handed to the popup as places for its effects. They
  // carry no picture themselves.
  p->goParticle = UiKit::Node("Particle", *frame, {0.0f, 120.0f}, {10.0f, 10.0f});
  p->goParticleReady = UiKit::Node("ParticleReady", *frame, {0.0f, 120.0f}, {10.0f, 10.0f});
  // Has to exist before the slots and the coin and jewel plates, which are its children. Hiding it
  // hides the whole set of winnings.
  p->goAcquire = UiKit::Node("Acquire", *frame, {0.0f, -110.0f}, {560.0f, 200.0f});
  AcquireSlots(p);
  // Left of the coin-doubling button, which needs room for its caption.
  p->goCoin =
      UiKit::Panel("Coin", *p->goAcquire, {-120.0f, -60.0f}, {220.0f, 70.0f}, UiKit::kDarkSkin)->gameObject();
  p->transCoin = p->goCoin->transform();
  // Coin and jewel plates have nearly the same place, -230 to -10 against -200 to 20, and both
  // start active. The popup has to hide one, or they overlap.
  p->textCoin = Amount(*p->goCoin, {220.0f, 70.0f}, "ui/icon/coin", UiKit::kGold);
  p->goJewel =
      UiKit::Panel("Jewel", *p->goAcquire, {-90.0f, -60.0f}, {220.0f, 70.0f}, UiKit::kDarkSkin)->gameObject();
  p->transJewel = p->goJewel->transform();
  p->textJewel = Amount(*p->goJewel, {220.0f, 70.0f}, "ui/icon/jewel", UiKit::kBlue);
  // A child of the frame and not of goAcquire, so hiding the winnings does not hide this button;
  // goCoinAD is kept to switch it separately. At y = -170 it is level with the coin plate, which
  // stands at -110 - 60.
  p->buttonCoinAD =
      UiKit::ButtonWith("ButtonCoinAD", *frame, {150.0f, -170.0f}, {260.0f, 80.0f}, UiKit::kPurpleButton);
  p->goCoinAD = p->buttonCoinAD->gameObject();
  IconCaption(*p->buttonCoinAD, {260.0f, 80.0f}, "ui/icon/ad", StringId::CLEAR_DOUBLE_COINS, 32);
  p->buttonClose = UiKit::CaptionButton("ButtonClose", *frame, {-130.0f, -360.0f}, {220.0f, 96.0f},
                                        UiKit::kGreenButton, StringId::OK, nullptr);
  p->buttonShare =
      UiKit::ButtonWith("ButtonShare", *frame, {130.0f, -360.0f}, {220.0f, 96.0f}, UiKit::kBlueButton);
  // Uses the same sizing as IconCaption does without an icon: the width less both end margins and
  // a share of the height.
  UiKit::ShadowedCaption("Share", *p->buttonShare->gameObject(), {0.0f, 4.0f},
                         {220.0f - 2.0f * UiKit::kCaptionEndMargin, 96.0f * UiKit::kCaptionHeightShare},
                         StringId::CAPTION_SHARE, 34);
}

void PopupTemplates::BuildCover(engine::GameObject& root) {
  // Done by hand because the cover does not go through BeginPopup; the component must not wake
  // before its fields are filled.
  root.SetActive(false);
  UiKit::MakeFill(root);
  auto* cover = root.AddComponent<CoverManager>();
  engine::Image* bg = UiKit::Dimmer(root);
  cover->goBlackBg = bg->gameObject();
  cover->goIcon = UiKit::Node("Icon", root, {0.0f, 0.0f}, {120.0f, 120.0f});
  // Lays nine dots out in a 3 by 3 grid, row by row from the upper left. Index 5 has column 2 and
  // row 1, which gives (40, 0). The array keeps this order, so anything that steps through it
  // moves in reading order.
  for (int i = 0; i < 9; ++i) {
    const V2 at{-40.0f + 40.0f * static_cast<float>(i % 3), 40.0f - 40.0f * static_cast<float>(i / 3)};
    cover->arrImage.push_back(UiKit::Panel("Dot", *cover->goIcon, at, {28.0f, 28.0f}, UiKit::kGold));
  }
}

void PopupTemplates::BuildTopGoods(engine::GameObject& root) {
  root.set_name("TopGoods");
  root.SetActive(false);
  auto* rect = root.AddComponent<engine::RectTransform>();
  // The bar is stretched between the parent's upper corners, so a width delta of 0 means the full
  // width. With the pivot on the upper edge, its 90 units hang down from the top.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->set_pivot({0.5f, 1.0f});
  rect->set_sizeDelta({0.0f, 90.0f});
  rect->set_anchoredPosition({0.0f, 0.0f});
  auto* bar = root.AddComponent<TopGoodsUI>();
  // The jewel group is the coin group moved 320 to the right: the plates stand at -140 and 180,
  // the icons at -250 and 70, the amounts at -130 and 190, the plus buttons at -20 and 300. Move a
  // part in both groups to keep them alike.
  UiKit::Panel("CoinBack", root, {-140.0f, -45.0f}, {240.0f, 56.0f}, UiKit::kDarkSkin)
      ->set_raycastTarget(false);
  UiKit::Panel("JewelBack", root, {180.0f, -45.0f}, {240.0f, 56.0f}, UiKit::kDarkSkin)
      ->set_raycastTarget(false);
  engine::Image* coin =
      UiKit::Icon("CoinIcon", root, {-250.0f, -45.0f}, {64.0f, 64.0f}, "ui/icon/coin", UiKit::kGold);
  engine::Image* jewel =
      UiKit::Icon("JewelIcon", root, {70.0f, -45.0f}, {64.0f, 64.0f}, "ui/icon/jewel", UiKit::kBlue);
  bar->transCoinIcon = coin->transform();
  bar->transJewelIcon = jewel->transform();
  bar->textCoin = UiKit::Label("Coin", root, {-130.0f, -45.0f}, {160.0f, 56.0f}, "0", 34);
  bar->textJewel = UiKit::Label("Jewel", root, {190.0f, -45.0f}, {160.0f, 56.0f}, "0", 34);
  bar->buttonAddCoin =
      UiKit::ButtonWith("AddCoin", root, {-20.0f, -45.0f}, {52.0f, 52.0f}, UiKit::kRoundGreen);
  bar->buttonAddJewel =
      UiKit::ButtonWith("AddJewel", root, {300.0f, -45.0f}, {52.0f, 52.0f}, UiKit::kRoundGreen);
  // The plus signs are added in a loop over the stored buttons, so both fields must be set first.
  for (engine::Button* add : {bar->buttonAddCoin.get(), bar->buttonAddJewel.get()}) {
    UiKit::Icon("Plus", *add->gameObject(), {0.0f, 2.0f}, {30.0f, 30.0f}, "ui/icon/plus",
                {0.0f, 0.0f, 0.0f, 0.0f});
  }
  // A template the bar keeps for the goods that fly to it. It captures nothing, so it can safely
  // outlive this call, and each run builds a new effect on the node it is given.
  bar->templateFlyGoods = [](engine::GameObject& fly) {
    fly.SetActive(false);
    auto* effect = fly.AddComponent<EffectFlyGoodsToBar>();
    effect->goCoin =
        UiKit::Icon("Coin", fly, {0.0f, 0.0f}, {48.0f, 48.0f}, "ui/icon/coin", UiKit::kGold)->gameObject();
    effect->goJewel =
        UiKit::Icon("Jewel", fly, {0.0f, 0.0f}, {48.0f, 48.0f}, "ui/icon/jewel", UiKit::kBlue)->gameObject();
    effect->goFlyEffect = UiKit::Node("Trail", fly, {0.0f, 0.0f}, {10.0f, 10.0f});
    // Unlike the popups, the effect is switched on at once. This must stay last, so that the
    // component wakes with its coin, jewel and trail nodes already set.
    fly.SetActive(true);
  };
}

}  // namespace Vellmora::content
