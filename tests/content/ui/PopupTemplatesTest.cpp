/*
 * Shows the popups, the cover and the goods bar as the content builders make them, on top of the
 * shared UI fixture. The popup tests go through PopupManager, which finds the templates registered
 * in SetUp, and step frames so that the animations can run. The last test calls two builders
 * directly and looks at the parts they return.
 */
#include <gtest/gtest.h>

#include "content/ui/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/EffectFlyGoodsToBar.h"
#include "game/lobby/TopGoodsUI.h"
#include "game/ui/AnimatorPopup.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UiFixture.h"

namespace {

using Vellmora::AnimatorPopup;
using Vellmora::CoverManager;
using Vellmora::E_Resource;
using Vellmora::PopupManager;

class PopupTemplatesTest : public gametest::UiFixture {
 protected:
  // The base fixture comes first, because the templates are registered on the resource manager
  // that the popups are then fetched from.
  void SetUp() override {
    UiFixture::SetUp();
    Vellmora::content::PopupTemplates::Register(*Vellmora::ResourceManager::Instance());
  }
};

TEST_F(PopupTemplatesTest, AnimatedPopupsShowAndHideThroughTheirAnimatorStates) {
  const E_Resource keys[] = {E_Resource::PopupCommon, E_Resource::PopupGamePause, E_Resource::PopupGameFail,
                             E_Resource::PopupDungeonGameFail};
  for (E_Resource key : keys) {
    auto* popup = PopupManager::Instance()->Show<AnimatorPopup>(key);
    ASSERT_NE(popup, nullptr) << static_cast<int>(key);
    ASSERT_TRUE(popup->animatorRoot) << static_cast<int>(key);
    bool shown = false;
    // Set after Show has returned, so it is seen only if the popup reports itself shown in a later
    // frame, which is what its animation must bring about.
    popup->delegateOnShow = [&] { shown = true; };
    Frames(30);
    EXPECT_TRUE(shown) << static_cast<int>(key);
    popup->delegateOnHide = nullptr;
    popup->Hide();
    // Hiding also takes time: the popup must have played its way out and left the manager within
    // 30 frames.
    Frames(30);
    EXPECT_FALSE(PopupManager::Instance()->IsShow(key)) << static_cast<int>(key);
  }
  EXPECT_FALSE(CoverManager::Instance()->IsShowInHierarchy());
}

// Nobody calls Hide here. The banner must still be up after 60 frames and must have closed the
// popup by frame 120.
TEST_F(PopupTemplatesTest, ReadyPopupHidesItselfAfterItsBanner) {
  auto* ready = PopupManager::Instance()->Show(E_Resource::PopupGameReady);
  ASSERT_NE(ready, nullptr);
  bool hidden = false;
  ready->delegateOnHide = [&] { hidden = true; };
  Frames(60);
  EXPECT_FALSE(hidden);
  Frames(60);
  EXPECT_TRUE(hidden);
}

TEST_F(PopupTemplatesTest, MessagePopupButtonsAreWired) {
  auto* p = PopupManager::Instance()->Show<Vellmora::PopupCommon>(E_Resource::PopupCommon);
  ASSERT_NE(p, nullptr);
  int calls = 0;
  p->SetType("text", [&] { ++calls; });
  p->buttonOne()->onClick().Invoke();
  EXPECT_EQ(calls, 1);
  // No frame is stepped in between: the press itself has to run the callback and take the popup
  // off.
  EXPECT_FALSE(PopupManager::Instance()->IsShow(E_Resource::PopupCommon));
}

TEST_F(PopupTemplatesTest, CoverAndBarBuildWithTheirParts) {
  engine::GameObject* cover = engine::Instantiate(Vellmora::content::PopupTemplates::BuildCover);
  cover->SetActive(true);
  auto* manager = cover->GetComponent<CoverManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->arrImage.size(), 9u);
  // Checked with the object active, so it is the cover's own state that keeps it hidden.
  EXPECT_FALSE(manager->IsShowInHierarchy());  // made hidden
  engine::GameObject* bar = engine::Instantiate(Vellmora::content::PopupTemplates::BuildTopGoods);
  bar->SetActive(true);
  auto* goods = bar->GetComponent<Vellmora::TopGoodsUI>();
  ASSERT_NE(goods, nullptr);
  goods->AddCoin(5, {0.0f, -300.0f, 0.0f});
  ASSERT_EQ(goods->listFlyGoods().size(), 1u);
  // The one flying piece must have its coin part switched on, since coins were added.
  EXPECT_TRUE(goods->listFlyGoods()[0]->goCoin->activeSelf());
}

}  // namespace
