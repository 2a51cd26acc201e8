#include "content/ui/PopupTemplates.h"

#include <cstddef>
#include <string>

#include "content/ui/PopupAnimations.h"
#include "content/ui/UiKit.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StringId.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/PopupDungeonGameFail.h"
#include "game/lobby/PopupGameClear.h"
#include "game/lobby/PopupGameClearPreview.h"
#include "game/lobby/PopupGameFail.h"
#include "game/lobby/PopupGamePause.h"
#include "game/lobby/PopupGameReady.h"
#include "game/lobby/EffectFlyGoodsToBar.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/ui/PopupCommon.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

// Popups are built inactive, so their components wake on their first show with
// every reference already bound.
void BeginPopup(engine::GameObject& root) {
  root.SetActive(false);
  root.set_layer(engine::LayerMask::NameToLayer("UI") < 0 ? 0 : engine::LayerMask::NameToLayer("UI"));
  UiKit::MakeFill(root);
  UiKit::Dimmer(root);
}

engine::GameObject* Frame(engine::GameObject& root, V2 size) {
  engine::GameObject* frame = UiKit::Node("Frame", root, {0.0f, 0.0f}, size);
  frame->AddComponent<engine::Image>()->set_color(UiKit::kPanel);
  return frame;
}

void Bind(ResourceManager& resources_, E_Resource e_, engine::Template t_) {
  const auto slot = static_cast<std::size_t>(e_);
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = std::move(t_);
}

// The stage badge: a normal and a boss look with the stage number over them.
template <typename P>
void StageBadge(P* popup, engine::GameObject& parent, V2 centre) {
  popup->goStageNormal = UiKit::Panel("StageNormal", parent, centre, {200.0f, 90.0f}, UiKit::kBlue)->gameObject();
  popup->goStageBoss = UiKit::Panel("StageBoss", parent, centre, {200.0f, 90.0f}, UiKit::kRed)->gameObject();
  popup->textStage = UiKit::Label("StageNumber", parent, centre, {200.0f, 90.0f}, "1", 52);
}

void MessageFrame(PopupCommon* p, engine::GameObject& root, bool large) {
  const float h = large ? 760.0f : 460.0f;
  engine::GameObject* frame = UiKit::Node(large ? "Large" : "Small", root, {0.0f, 0.0f}, {600.0f, h});
  frame->AddComponent<engine::Image>()->set_color(UiKit::kPanel);
  const float y = -h * 0.5f + 80.0f;
  LocalizationText* one = nullptr;
  LocalizationText* cancel = nullptr;
  LocalizationText* apply = nullptr;
  engine::Button* x = UiKit::CloseButton(*frame, {260.0f, h * 0.5f - 40.0f});
  engine::Button* b1 = UiKit::CaptionButton("ButtonOne", *frame, {0.0f, y}, {260.0f, 96.0f}, UiKit::kGreen, StringId::OK, &one);
  engine::Button* bl =
      UiKit::CaptionButton("ButtonCancel", *frame, {-140.0f, y}, {240.0f, 96.0f}, UiKit::kRed, StringId::CANCEL, &cancel);
  engine::Button* br =
      UiKit::CaptionButton("ButtonApply", *frame, {140.0f, y}, {240.0f, 96.0f}, UiKit::kGreen, StringId::OK, &apply);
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
  p->buttonX = UiKit::CloseButton(frame, {250.0f, 290.0f});
  p->buttonRetry = UiKit::CaptionButton("ButtonRetry", frame, {-130.0f, -230.0f}, {220.0f, 96.0f}, UiKit::kBlue,
                                        StringId::RETRY, nullptr);
  p->buttonHome = UiKit::ButtonWith("ButtonHome", frame, {130.0f, -230.0f}, {220.0f, 96.0f}, UiKit::kRed);
  UiKit::Label("Home", *p->buttonHome->gameObject(), {0.0f, 0.0f}, {220.0f, 96.0f}, "HOME", 34);
}

}  // namespace

void PopupTemplates::Register(ResourceManager& resources_) {
  Bind(resources_, E_Resource::CanvasCoverManager, BuildCover);
  Bind(resources_, E_Resource::PopupCommon, BuildPopupCommon);
  Bind(resources_, E_Resource::PopupGameReady, BuildGameReady);
  Bind(resources_, E_Resource::PopupGameClearPreview, BuildGameClearPreview);
  Bind(resources_, E_Resource::PopupGamePause, BuildGamePause);
  Bind(resources_, E_Resource::PopupGameFail, BuildGameFail);
  Bind(resources_, E_Resource::PopupDungeonGameFail, BuildDungeonGameFail);
  Bind(resources_, E_Resource::PopupGameClear, BuildGameClear);
}

void PopupTemplates::BuildPopupCommon(engine::GameObject& root) {
  BeginPopup(root);
  auto* p = root.AddComponent<PopupCommon>();
  MessageFrame(p, root, false);
  MessageFrame(p, root, true);
  p->largeObject->SetActive(false);
  // The message sits above both frames; the animation scales whichever is shown.
  engine::GameObject* frame = UiKit::Node("Frame", root, {0.0f, 40.0f}, {540.0f, 300.0f});
  p->descText = UiKit::Localized("Desc", *frame, {0.0f, 0.0f}, {540.0f, 300.0f}, 0, 36);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGameReady(engine::GameObject& root) {
  BeginPopup(root);
  auto* p = root.AddComponent<PopupGameReady>();
  engine::GameObject* frame = UiKit::Node("Frame", root, {0.0f, 120.0f}, {600.0f, 300.0f});
  StageBadge(p, *frame, {0.0f, 60.0f});
  engine::GameObject* banner = UiKit::Panel("Banner", *frame, {0.0f, -80.0f}, {560.0f, 120.0f}, UiKit::kGold)->gameObject();
  UiKit::Label("Ready", *banner, {0.0f, 0.0f}, {560.0f, 120.0f}, "READY?", 60);
  p->aniReady = PopupAnimations::AddReadyBanner(*banner);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGameClearPreview(engine::GameObject& root) {
  BeginPopup(root);
  auto* p = root.AddComponent<PopupGameClearPreview>();
  engine::GameObject* frame = UiKit::Node("Frame", root, {0.0f, 120.0f}, {600.0f, 300.0f});
  StageBadge(p, *frame, {0.0f, 80.0f});
  engine::GameObject* banner = UiKit::Panel("Banner", *frame, {0.0f, -60.0f}, {560.0f, 140.0f}, UiKit::kGold)->gameObject();
  p->textComplete = UiKit::Localized("Complete", *banner, {0.0f, 0.0f}, {560.0f, 140.0f}, 45, 56);
  p->aniReady = PopupAnimations::AddReadyBanner(*banner);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGamePause(engine::GameObject& root) {
  BeginPopup(root);
  auto* p = root.AddComponent<PopupGamePause>();
  engine::GameObject* frame = Frame(root, {580.0f, 660.0f});
  UiKit::Label("Title", *frame, {0.0f, 240.0f}, {400.0f, 80.0f}, "PAUSE", 56);
  FailButtons(p, *frame);
  p->buttonResume = UiKit::ButtonWith("ButtonResume", *frame, {0.0f, 60.0f}, {360.0f, 110.0f}, UiKit::kGreen);
  UiKit::Label("Resume", *p->buttonResume->gameObject(), {0.0f, 0.0f}, {360.0f, 110.0f}, "RESUME", 40);
  p->buttonAutoSkill = UiKit::ButtonWith("ButtonAutoSkill", *frame, {-120.0f, -90.0f}, {64.0f, 64.0f}, UiKit::kDim);
  p->goAutoSkillCheck = UiKit::Panel("Check", *p->buttonAutoSkill->gameObject(), {0.0f, 0.0f}, {40.0f, 40.0f}, UiKit::kGold)
                            ->gameObject();
  UiKit::Label("AutoSkill", *frame, {60.0f, -90.0f}, {260.0f, 64.0f}, "AUTO SKILL", 30);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGameFail(engine::GameObject& root) {
  BeginPopup(root);
  auto* p = root.AddComponent<PopupGameFail>();
  engine::GameObject* frame = Frame(root, {580.0f, 660.0f});
  UiKit::Label("Title", *frame, {0.0f, 240.0f}, {400.0f, 80.0f}, "FAILED", 56);
  FailButtons(p, *frame);
  p->buttonResume = UiKit::ButtonWith("ButtonContinueCoin", *frame, {0.0f, 100.0f}, {360.0f, 100.0f}, UiKit::kGold);
  p->textCoinPrice = UiKit::Label("Price", *p->buttonResume->gameObject(), {0.0f, 0.0f}, {360.0f, 100.0f}, "0", 40);
  p->buttonContinueAD = UiKit::ButtonWith("ButtonContinueAD", *frame, {0.0f, -40.0f}, {360.0f, 100.0f}, UiKit::kBlue);
  p->groupContinueAD = p->buttonContinueAD->gameObject()->AddComponent<engine::CanvasGroup>();
  UiKit::Label("AD", *p->buttonContinueAD->gameObject(), {0.0f, 0.0f}, {360.0f, 100.0f}, "AD CONTINUE", 36);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildDungeonGameFail(engine::GameObject& root) {
  BeginPopup(root);
  auto* p = root.AddComponent<PopupDungeonGameFail>();
  engine::GameObject* frame = Frame(root, {580.0f, 660.0f});
  UiKit::Label("Title", *frame, {0.0f, 240.0f}, {400.0f, 80.0f}, "FAILED", 56);
  FailButtons(p, *frame);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void PopupTemplates::BuildGameClear(engine::GameObject& root) {
  BeginPopup(root);
  auto* p = root.AddComponent<PopupGameClear>();
  engine::GameObject* frame = Frame(root, {620.0f, 900.0f});
  p->textComplete = UiKit::Localized("Complete", *frame, {0.0f, 380.0f}, {560.0f, 90.0f}, 45, 52);
  StageBadge(p, *frame, {0.0f, 290.0f});
  p->imageTreasureBox = UiKit::Panel("TreasureBox", *frame, {0.0f, 120.0f}, {200.0f, 160.0f}, UiKit::kGold);
  p->transTreasureBox = p->imageTreasureBox->transform();
  p->goSunlight = UiKit::Panel("Sunlight", *frame, {0.0f, 120.0f}, {300.0f, 300.0f}, {1.0f, 1.0f, 0.7f, 0.25f})->gameObject();
  p->goSunlight->transform()->SetAsFirstSibling();
  p->goParticle = UiKit::Node("Particle", *frame, {0.0f, 120.0f}, {10.0f, 10.0f});
  p->goParticleReady = UiKit::Node("ParticleReady", *frame, {0.0f, 120.0f}, {10.0f, 10.0f});
  p->goAcquire = UiKit::Node("Acquire", *frame, {0.0f, -80.0f}, {560.0f, 200.0f});
  const char* names[] = {"Power", "Speed", "RateOfFire", "HP"};
  engine::Ref<engine::Text>* texts[] = {&p->textAcquirePower, &p->textAcquireSpeed, &p->textAcquireRateOfFire,
                                        &p->textAcquireHP};
  for (int i = 0; i < 4; ++i) {
    engine::Image* slot = UiKit::Panel(names[i], *p->goAcquire, {-210.0f + 140.0f * static_cast<float>(i), 40.0f},
                                       {110.0f, 110.0f}, UiKit::kBlue);
    *texts[i] = UiKit::Label("Count", *slot->gameObject(), {0.0f, -40.0f}, {110.0f, 40.0f}, "0", 30);
    p->arrTransformForTween.push_back(slot->transform());
  }
  p->goCoin = UiKit::Node("Coin", *p->goAcquire, {-90.0f, -60.0f}, {200.0f, 70.0f});
  p->transCoin = p->goCoin->transform();
  p->textCoin = UiKit::Label("Amount", *p->goCoin, {0.0f, 0.0f}, {200.0f, 70.0f}, "0", 40);
  p->goJewel = UiKit::Node("Jewel", *p->goAcquire, {-90.0f, -60.0f}, {200.0f, 70.0f});
  p->transJewel = p->goJewel->transform();
  p->textJewel = UiKit::Label("Amount", *p->goJewel, {0.0f, 0.0f}, {200.0f, 70.0f}, "0", 40);
  p->buttonCoinAD = UiKit::ButtonWith("ButtonCoinAD", *frame, {150.0f, -140.0f}, {200.0f, 80.0f}, UiKit::kBlue);
  p->goCoinAD = p->buttonCoinAD->gameObject();
  UiKit::Label("x2", *p->goCoinAD, {0.0f, 0.0f}, {200.0f, 80.0f}, "x2 AD", 32);
  p->buttonClose = UiKit::CaptionButton("ButtonClose", *frame, {-130.0f, -360.0f}, {220.0f, 96.0f}, UiKit::kGreen,
                                        StringId::OK, nullptr);
  p->buttonShare = UiKit::ButtonWith("ButtonShare", *frame, {130.0f, -360.0f}, {220.0f, 96.0f}, UiKit::kBlue);
  UiKit::Label("Share", *p->buttonShare->gameObject(), {0.0f, 0.0f}, {220.0f, 96.0f}, "SHARE", 34);
}

void PopupTemplates::BuildCover(engine::GameObject& root) {
  root.SetActive(false);
  UiKit::MakeFill(root);
  auto* cover = root.AddComponent<CoverManager>();
  engine::Image* bg = UiKit::Dimmer(root);
  cover->goBlackBg = bg->gameObject();
  cover->goIcon = UiKit::Node("Icon", root, {0.0f, 0.0f}, {120.0f, 120.0f});
  for (int i = 0; i < 9; ++i) {
    const V2 at{-40.0f + 40.0f * static_cast<float>(i % 3), 40.0f - 40.0f * static_cast<float>(i / 3)};
    cover->arrImage.push_back(UiKit::Panel("Dot", *cover->goIcon, at, {28.0f, 28.0f}, UiKit::kGold));
  }
}

void PopupTemplates::BuildTopGoods(engine::GameObject& root) {
  root.SetActive(false);
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->set_pivot({0.5f, 1.0f});
  rect->set_sizeDelta({0.0f, 90.0f});
  rect->set_anchoredPosition({0.0f, 0.0f});
  auto* bar = root.AddComponent<TopGoodsUI>();
  engine::Image* coin = UiKit::Panel("CoinIcon", root, {-250.0f, -45.0f}, {56.0f, 56.0f}, UiKit::kGold);
  engine::Image* jewel = UiKit::Panel("JewelIcon", root, {70.0f, -45.0f}, {56.0f, 56.0f}, UiKit::kBlue);
  bar->transCoinIcon = coin->transform();
  bar->transJewelIcon = jewel->transform();
  bar->textCoin = UiKit::Label("Coin", root, {-130.0f, -45.0f}, {160.0f, 56.0f}, "0", 36);
  bar->textJewel = UiKit::Label("Jewel", root, {190.0f, -45.0f}, {160.0f, 56.0f}, "0", 36);
  bar->buttonAddCoin = UiKit::ButtonWith("AddCoin", root, {-20.0f, -45.0f}, {48.0f, 48.0f}, UiKit::kGreen);
  bar->buttonAddJewel = UiKit::ButtonWith("AddJewel", root, {300.0f, -45.0f}, {48.0f, 48.0f}, UiKit::kGreen);
  bar->templateFlyGoods = [](engine::GameObject& fly) {
    fly.SetActive(false);
    auto* effect = fly.AddComponent<EffectFlyGoodsToBar>();
    effect->goCoin = UiKit::Panel("Coin", fly, {0.0f, 0.0f}, {44.0f, 44.0f}, UiKit::kGold)->gameObject();
    effect->goJewel = UiKit::Panel("Jewel", fly, {0.0f, 0.0f}, {44.0f, 44.0f}, UiKit::kBlue)->gameObject();
    effect->goFlyEffect = UiKit::Node("Trail", fly, {0.0f, 0.0f}, {10.0f, 10.0f});
    fly.SetActive(true);
  };
}

}  // namespace Vellmora::content
