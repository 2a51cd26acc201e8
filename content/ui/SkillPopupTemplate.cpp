/*
 * Builds the skill popup: a titled frame, four skill rows and two ways to close it. Build adds the
 * PopupSkill script, calls Row once per skill and keeps the returned items in skill order, so a
 * row's index is the skill's number. Row makes the parts of one row and binds them to its
 * SkillPopupItem. The gain burst and the lock are created inactive and wait to be switched on.
 */
#include "content/ui/SkillPopupTemplate.h"

#include <memory>
#include <string_view>

#include "content/ui/PopupAnimations.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/StringId.h"
#include "game/lobby/PopupSkill.h"
#include "game/lobby/SkillPopupItem.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

// Row positions its parts from this size: x runs from -290 to 290 and y from -95 to 95.
constexpr V2 kRow{580.0f, 190.0f};

// Maps a skill number to its picture path, in the same order as RowName. Skill 3 is the default
// case, so any number outside 0 to 2 gets its picture too; a new skill needs a case in both
// functions.
std::string_view Icon(int s) {
  switch (s) {
    case 0:
      return "ui/icon/skill_thunder";
    case 1:
      return "ui/icon/skill_fire";
    case 2:
      return "ui/icon/skill_rock";
    default:
      return "ui/icon/skill_stop";
  }
}

// The gained value pops over the row and fades.
std::shared_ptr<const engine::AnimationClip> SkillUpClip() {
  // The text swells from 0.6 to 1.3 by 0.15 s and settles at 1 by 0.3 s. It stays opaque until 0.6
  // s and is gone at 0.8 s. The clip is not looped.
  return std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(SkillPopupItem::ANI_SKILL_UP)
          .Scale("", {{0.0f, 0.6f}, {0.15f, 1.3f}, {0.3f, 1.0f}})
          .Alpha("", {{0.0f, 1.0f}, {0.6f, 1.0f}, {0.8f, 0.0f}})
          .Build());
}

SkillPopupItem* Row(engine::GameObject& frame, int s, float y) {
  engine::GameObject* row =
      UiKit::Panel(SkillPopupTemplate::RowName(s), frame, {0.0f, y}, kRow, UiKit::kInnerSkin)->gameObject();
  auto* item = row->AddComponent<SkillPopupItem>();
  // Parts on the left are placed from this edge, -290: the badge's centre is at -290 + 85 = -205,
  // with the level text in the same column.
  const float left = -kRow.x * 0.5f;
  // The skill's picture in the skill frame, its level over it.
  engine::Image* badge = UiKit::Icon("Skill", *row, {left + 85.0f, 10.0f}, {120.0f, 120.0f}, "ui/skill/frame",
                                     UiKit::kDarkSkin.fallback);
  UiKit::Icon("Icon", *badge->gameObject(), {0.0f, 0.0f}, {78.0f, 78.0f}, Icon(s), UiKit::kGold);
  item->textLevel = UiKit::Label("TextLevel", *row, {left + 85.0f, -68.0f}, {140.0f, 40.0f}, "LV.1", 28);
  item->buttonQMark =
      UiKit::ButtonWith("ButtonQMark", *row, {left + 140.0f, 62.0f}, {44.0f, 44.0f}, UiKit::kRoundGreen);
  UiKit::Icon("Info", *item->buttonQMark->gameObject(), {0.0f, 0.0f}, {36.0f, 36.0f}, "ui/icon/info",
              engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  item->textSkillValue = UiKit::Label("TextSkillValue", *row, {-20.0f, 0.0f}, {220.0f, 150.0f}, "", 30);
  // The upgrade button: the coin and the price.
  item->buttonUpgrade = UiKit::ButtonWith("ButtonUpgrade", *row, {kRow.x * 0.5f - 100.0f, 0.0f},
                                          {170.0f, 100.0f}, UiKit::kGreenButton);
  UiKit::Icon("Coin", *item->buttonUpgrade->gameObject(), {-52.0f, 4.0f}, {48.0f, 48.0f}, "ui/icon/coin",
              UiKit::kGold);
  item->textCoin =
      UiKit::Label("TextCoin", *item->buttonUpgrade->gameObject(), {22.0f, 4.0f}, {110.0f, 60.0f}, "0", 34);
  // The burst of the gained value over the row's effect.
  engine::GameObject* up = UiKit::Node("SkillUp", *row, {-20.0f, 20.0f}, {200.0f, 70.0f});
  // The shadow is made before the gold text, so it is drawn beneath it, 3 to the right and 3 down.
  // The two are separate labels: a new value has to be written to both.
  item->textSkillUpShadow = UiKit::Label("Shadow", *up, {3.0f, -3.0f}, {200.0f, 70.0f}, "+1", 46);
  item->textSkillUpShadow->set_color({0.0f, 0.0f, 0.0f, 0.6f});
  item->textSkillUp = UiKit::Label("Text", *up, {0.0f, 0.0f}, {200.0f, 70.0f}, "+1", 46);
  item->textSkillUp->set_color(UiKit::kGold);
  auto* animator = up->AddComponent<engine::Animator>();
  // The state uses the same constant as the clip, so the script can start it by that name.
  animator->AddState(SkillPopupItem::ANI_SKILL_UP, SkillUpClip());
  item->aniSkillUp = animator;
  // The burst's object is off, so it has to be activated before its animation can be seen.
  up->SetActive(false);
  // The lock covers the whole row and takes its taps.
  engine::Image* lock = UiKit::Panel("Lock", *row, {0.0f, 0.0f}, kRow, engine::Color{0.0f, 0.0f, 0.0f, 0.7f});
  // Made last, the lock is drawn above the row's buttons, and as a ray target it keeps taps from
  // the upgrade and help buttons while it is active.
  lock->set_raycastTarget(true);
  UiKit::Icon("LockIcon", *lock->gameObject(), {0.0f, 30.0f}, {72.0f, 72.0f}, "ui/icon/lock", UiKit::kGold);
  item->textUnlock = UiKit::Label("TextUnlock", *lock->gameObject(), {0.0f, -45.0f}, {540.0f, 50.0f}, "", 30);
  // Icon and unlock text are children of the lock, so switching this one object shows or hides all
  // three.
  item->goLock = lock->gameObject();
  lock->gameObject()->SetActive(false);
  return item;
}

}  // namespace

// Gives fixed names that do not depend on the language, so scripts can look a row up. Numbers
// outside 0 to 2 give the last name; two such rows would share it.
const char* SkillPopupTemplate::RowName(int nSkill_) {
  switch (nSkill_) {
    case 0:
      return "SkillRowThunder";
    case 1:
      return "SkillRowFireRandom";
    case 2:
      return "SkillRowRock";
    default:
      return "SkillRowStop";
  }
}

void SkillPopupTemplate::Build(engine::GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupSkill>();
  engine::GameObject* frame = UiKit::PopupFrame(root, {0.0f, -30.0f}, {640.0f, 1040.0f});
  engine::GameObject* ribbon =
      UiKit::Panel("TitleRibbon", *frame, {0.0f, 500.0f}, {400.0f, 96.0f}, UiKit::kRibbonSkin)->gameObject();
  UiKit::ShadowedCaption("Title", *ribbon, {0.0f, 6.0f}, {320.0f, 80.0f}, StringId::CAPTION_SKILLS, 50);
  p->buttonX = UiKit::CloseButton(*frame, {280.0f, 480.0f});
  // Renamed to keep it apart from the OK button at the bottom, which is the one called
  // "ButtonClose".
  p->buttonX->gameObject()->set_name("ButtonX");
  // Steps of 205 leave 15 between rows 190 high. The last row ends at -295 - 95 = -390, just above
  // the OK button's top at -450 + 48 = -402.
  const float ys[] = {320.0f, 115.0f, -90.0f, -295.0f};
  for (int s = 0; s < 4; ++s) p->arrSkillPopupItem.push_back(Row(*frame, s, ys[s]));
  p->buttonClose = UiKit::CaptionButton("ButtonClose", *frame, {0.0f, -450.0f}, {240.0f, 96.0f},
                                        UiKit::kGreenButton, StringId::OK, nullptr);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

}  // namespace Vellmora::content
