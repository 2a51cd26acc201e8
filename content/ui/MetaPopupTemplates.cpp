/*
 * Builds the review, language and share popups, each as a node tree with one popup component that
 * receives the buttons, texts and pictures. Register puts the three builders into the resource
 * table, and the helpers above them make the ribbon, cards and panels they share. In the language
 * and share popups the arrays are filled by push_back, so the order of creation is the index by
 * which the popup finds a part. The builders set the first look; choosing the right mark, panel or
 * number is left to the popup component.
 */
#include "content/ui/MetaPopupTemplates.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "content/stage/StageArt.h"
#include "content/ui/PopupAnimations.h"
#include "content/ui/UiKit.h"
#include "game/data/StringId.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/PopupLanguage.h"
#include "game/lobby/PopupReview.h"
#include "game/lobby/PopupShare.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

// Used as the fallback colour of icons: with zero alpha it shows nothing.
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Makes room for the slot if the table is still too short, then replaces whatever the slot held.
void Bind(ResourceManager& resources_, E_Resource e_, engine::Template t_) {
  const auto slot = static_cast<std::size_t>(e_);
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = std::move(t_);
}

// The height given is the ribbon's centre, not its top edge. In the review popup the frame ends at
// 300 and the ribbon at 280 covers 230 to 330, so it overhangs by 30.
void Title(engine::GameObject& frame, float top, int32_t titleId) {
  engine::GameObject* ribbon =
      UiKit::Panel("TitleRibbon", frame, {0.0f, top}, {420.0f, 100.0f}, UiKit::kRibbonSkin)->gameObject();
  UiKit::ShadowedCaption("Title", *ribbon, {0.0f, 6.0f}, {340.0f, 80.0f}, titleId, 44);
}

// An inset card that takes no rays.
engine::GameObject* Card(const std::string& name, engine::GameObject& parent, V2 centre, V2 size,
                         UiKit::Skin skin) {
  engine::Image* card = UiKit::Panel(name, parent, centre, size, skin);
  card->set_raycastTarget(false);
  return card->gameObject();
}

// The share picture's stage clear: the badge with the stage number and its label.
engine::GameObject* ClearPanel(const std::string& name, engine::GameObject& area, std::string_view badge,
                               engine::Color fallback, int32_t captionId, engine::Ref<engine::Text>& number) {
  // The number label goes back through the reference, so the caller passes the popup field that
  // should hold it. The normal and boss panels differ just in name, badge, fallback colour,
  // caption and that field.
  engine::GameObject* panel = UiKit::Node(name, area, {0.0f, 0.0f}, {540.0f, 600.0f});
  // Without the glow sprite no Sunlight node exists at all, so nothing may count on finding it.
  // When it exists it comes before the badge and shines out from behind it.
  if (engine::Sprite glow = StageArt::Get().Sprite("glow")) {
    engine::Image* sun =
        UiKit::Panel("Sunlight", *panel, {0.0f, 60.0f}, {420.0f, 420.0f}, {1.0f, 0.92f, 0.5f, 0.85f});
    sun->set_sprite(std::move(glow));
    sun->set_raycastTarget(false);
  }
  UiKit::Icon("Badge", *panel, {0.0f, 60.0f}, {260.0f, 260.0f}, badge, fallback);
  // Created after the badge so that the number is readable on it, and raised 6 units above the
  // badge's centre.
  number = UiKit::Label("StageNumber", *panel, {0.0f, 66.0f}, {260.0f, 140.0f}, "1", 104);
  engine::GameObject* ribbon = Card("Ribbon", *panel, {0.0f, -170.0f}, {480.0f, 110.0f}, UiKit::kRibbonSkin);
  UiKit::ShadowedCaption("Caption", *ribbon, {0.0f, 6.0f}, {400.0f, 84.0f}, captionId, 44);
  return panel;
}

// One equipped level: its picture, its name and "LV.n".
engine::Image* GearRow(engine::GameObject& panel, const char* name, float y, std::string_view icon,
                       int32_t captionId, engine::Ref<engine::Text>& level) {
  // Gives back the icon so that the popup can swap its picture by level; the level text goes out
  // through the reference.
  engine::GameObject* row = Card(name, panel, {60.0f, y}, {390.0f, 92.0f}, UiKit::kDarkSkin);
  // The row reaches from -195 to 195. The icon takes -183 to -111, the name -100 to 50 and the
  // level 65 to 185, so a wider name would run into the level.
  engine::Image* image = UiKit::Icon("Icon", *row, {-147.0f, 0.0f}, {72.0f, 72.0f}, icon, kClear);
  UiKit::Caption("Name", *row, {-25.0f, 0.0f}, {150.0f, 60.0f}, captionId, 28);
  level = UiKit::Label("Level", *row, {125.0f, 0.0f}, {120.0f, 60.0f}, "LV.1", 32);
  return image;
}

// Builds the gear panel: the combined ball on the left and four rows on the right. The ball ends
// at x = -145 and the rows start at 60 - 195 = -135.
engine::GameObject* MergePanel(PopupShare* p, engine::GameObject& area) {
  engine::GameObject* panel = UiKit::Node("Merge", area, {0.0f, 0.0f}, {540.0f, 600.0f});
  engine::GameObject* ribbon = Card("Ribbon", *panel, {0.0f, 240.0f}, {400.0f, 90.0f}, UiKit::kRibbonSkin);
  UiKit::ShadowedCaption("Caption", *ribbon, {0.0f, 5.0f}, {330.0f, 70.0f}, StringId::SHARE_MY_GEAR, 40);
  // The ball as the levels make it, left of the list.
  engine::GameObject* ball = Card("Ball", *panel, {-205.0f, 40.0f}, {120.0f, 120.0f}, UiKit::kInnerSkin);
  // The ball's three pictures are laid over each other in this order, the largest at the back.
  p->resultBall.imageSpeed = UiKit::Icon("Speed", *ball, {0.0f, 0.0f}, {104.0f, 104.0f}, "speed/1", kClear);
  p->resultBall.imagePower = UiKit::Icon("Power", *ball, {0.0f, 0.0f}, {70.0f, 70.0f}, "power/1", kClear);
  p->resultBall.imageRateOfFire =
      UiKit::Icon("RateOfFire", *ball, {38.0f, -38.0f}, {44.0f, 44.0f}, "rate_of_fire/1", kClear);
  ShareAbility& a = p->ability;
  // The rows are 92 high and 102 apart, which leaves 10 between them.
  a.imagePower = GearRow(*panel, "Power", 130.0f, "power/1", StringId::CAPTION_POWER, a.textLevelPower);
  a.imageSpeed = GearRow(*panel, "Speed", 28.0f, "speed/1", StringId::CAPTION_SPEED, a.textLevelSpeed);
  a.imageFireRate = GearRow(*panel, "RateOfFire", -74.0f, "rate_of_fire/1", StringId::CAPTION_RATE_OF_FIRE,
                            a.textLevelRateOfFire);
  // The popup gets no pointer to the HP picture. The amount is a label made as the picture's
  // child, so it lies on top of it.
  engine::Image* hp = GearRow(*panel, "HP", -176.0f, "hp/1", StringId::CAPTION_HP, a.textLevelHP);
  a.textHP = UiKit::Label("Value", *hp->gameObject(), {0.0f, -2.0f}, {60.0f, 40.0f}, "1", 26);
  return panel;
}

}  // namespace

void MetaPopupTemplates::Register(ResourceManager& resources_) {
  Bind(resources_, E_Resource::PopupReview, BuildReview);
  Bind(resources_, E_Resource::PopupLanguage, BuildLanguage);
  Bind(resources_, E_Resource::PopupShare, BuildShare);
}

// Builds the review request. The five stars are decoration: they are plain icons that the popup
// keeps no pointer to, and the single market button carries the action.
void MetaPopupTemplates::BuildReview(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupReview>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {580.0f, 600.0f});
  Title(*frame, 280.0f, StringId::REVIEW_TITLE);
  p->buttonX = UiKit::CloseButton(*frame, {260.0f, 270.0f});
  engine::GameObject* card = Card("Card", *frame, {0.0f, 40.0f}, {500.0f, 320.0f}, UiKit::kInnerSkin);
  for (int i = 0; i < 5; ++i) {
    // The centres run -160, -80, 0, 80 and 160; stars 72 wide leave 8 between them.
    const float x = -160.0f + 80.0f * static_cast<float>(i);
    UiKit::Icon("Star" + std::to_string(i + 1), *card, {x, 80.0f}, {72.0f, 72.0f}, "ui/icon/star",
                UiKit::kGold);
  }
  UiKit::Caption("Desc", *card, {0.0f, -60.0f}, {440.0f, 150.0f}, StringId::REVIEW_DESC, 34)
      ->set_color(UiKit::kInk);
  p->buttonMarket = UiKit::CaptionButton("ButtonMarket", *frame, {0.0f, -210.0f}, {320.0f, 100.0f},
                                         UiKit::kGreenButton, StringId::REVIEW_RATE, nullptr);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void MetaPopupTemplates::BuildLanguage(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupLanguage>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {560.0f, 520.0f});
  Title(*frame, 240.0f, StringId::LANGUAGE_TITLE);
  p->buttonClose = UiKit::CloseButton(*frame, {250.0f, 230.0f});
  // Names and captions are read with the same index, so a new language needs an entry in both and
  // a higher loop limit.
  const char* names[] = {"ButtonEnglish", "ButtonKorean"};
  const int32_t captions[] = {StringId::LANGUAGE_ENGLISH, StringId::LANGUAGE_KOREAN};
  const V2 size{400.0f, 110.0f};
  for (int i = 0; i < 2; ++i) {
    // The first button is centred at 60 and the second at -90; with a height of 110 they stand 40
    // apart.
    const float y = 60.0f - 150.0f * static_cast<float>(i);
    engine::Button* button =
        UiKit::CaptionButton(names[i], *frame, {0.0f, y}, size, UiKit::kBlueButton, captions[i], nullptr);
    // The mark sits in a dark well at the button's left end, so an unmarked button still shows where it goes.
    engine::GameObject& face = *button->gameObject();
    // Measured from the button's left end: -200 + 52 = -148, so the well covers -178 to -118.
    Card("Well", face, {-size.x * 0.5f + 52.0f, 4.0f}, {60.0f, 60.0f}, UiKit::kDarkSkin);
    // The mark and its button are pushed in the same pass, so index 0 is English and 1 is Korean
    // in both arrays. Both marks are active at this point, and the popup has to hide the one that
    // does not apply.
    p->arrImageSelect.push_back(UiKit::Icon("Select", face, {-size.x * 0.5f + 52.0f, 6.0f}, {56.0f, 56.0f},
                                            "ui/icon/check", UiKit::kGold)
                                    ->gameObject());
    p->arrButtonLanguage.push_back(button);
  }
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

// Builds the share popup. The result panels are children of the image area, while the close and
// share buttons are children of the frame.
void MetaPopupTemplates::BuildShare(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupShare>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {620.0f, 900.0f});
  p->buttonX = UiKit::CloseButton(*frame, {270.0f, 410.0f});
  // Only this card becomes the picture: the buttons stay out of it.
  p->imageArea = UiKit::Panel("ImageArea", *frame, {0.0f, 30.0f}, {540.0f, 640.0f}, UiKit::kInnerSkin);
  p->imageArea->set_raycastTarget(false);
  engine::GameObject& area = *p->imageArea->gameObject();
  // The push order fixes the indices: 0 stage clear, 1 boss dungeon, 2 gear. The panels cover one
  // another and none is hidden here, so the popup has to leave just one of them active.
  p->arrGoPanel.push_back(ClearPanel("GameClear", area, "ui/badge/stage_normal", UiKit::kBlue,
                                     StringId::SHARE_STAGE_CLEARED, p->textStage));
  p->arrGoPanel.push_back(ClearPanel("BossDungeon", area, "ui/badge/stage_boss", UiKit::kRed,
                                     StringId::SHARE_BOSS_CLEARED, p->textStageDungeon));
  p->arrGoPanel.push_back(MergePanel(p, area));
  // The image area ends at 30 - 320 = -290 and this button begins at -310, so it stays out of the
  // picture.
  p->buttonShare = UiKit::CaptionButton("ButtonShare", *frame, {0.0f, -360.0f}, {300.0f, 100.0f},
                                        UiKit::kBlueButton, StringId::CAPTION_SHARE, nullptr);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

}  // namespace Vellmora::content
