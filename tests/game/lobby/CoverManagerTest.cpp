/*
 * Builds a CoverManager by hand and checks its ownership rule: the cover stays up while at least
 * one owner type holds it. Showing adds an owner, hiding removes one, and the icon is a separate
 * matter that a caller may ask for at once or after a delay. Time-dependent behaviour is reached
 * by stepping frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/lobby/CoverManager.h"
#include "game/ui/UiFixture.h"

namespace {

using Vellmora::CoverManager;
using T = CoverManager::E_Type;

class CoverManagerTest : public gametest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Cover");
    // Kept inactive while the fields are filled, so the component is activated with its
    // background, icon and nine dots in place.
    root->SetActive(false);
    cover = root->AddComponent<CoverManager>();
    cover->goBlackBg = engine::GameObject::Create("Bg", root->transform());
    cover->goIcon = engine::GameObject::Create("Icon", root->transform());
    for (int i = 0; i < 9; ++i) {
      cover->arrImage.push_back(
          engine::GameObject::Create("Dot", cover->goIcon->transform())->AddComponent<engine::Image>());
    }
    root->SetActive(true);
  }
  bool Icon() { return cover->goIcon->activeSelf(); }
  CoverManager* cover = nullptr;
};

TEST_F(CoverManagerTest, MadeHiddenAndShownWhileAnyOwnerHoldsIt) {
  EXPECT_FALSE(cover->IsShowInHierarchy());
  // The first owner asks for no icon and AD asks for one, so the icon is on with two distinct
  // owners.
  cover->ShowImmediately(T::POPUP_ANIMATION, false);
  cover->ShowImmediately(T::AD, true);
  cover->ShowImmediately(T::AD, true);  // no duplicate owner
  EXPECT_EQ(cover->callees().size(), 2u);
  EXPECT_TRUE(Icon());
  cover->Hide(T::IN_APP_PURCHASE);  // not an owner: nothing
  cover->Hide(T::AD);
  EXPECT_TRUE(cover->IsShowInHierarchy());
  cover->Hide(T::POPUP_ANIMATION);
  EXPECT_FALSE(cover->IsShowInHierarchy());
}

TEST_F(CoverManagerTest, DelayedIconAppearsOnlyIfTheOwnerStillHolds) {
  for (bool released : {false, true}) {
    cover->ShowDelay(T::PURCHASE_INITIALIZE, true, 0.5f);
    EXPECT_FALSE(Icon()) << released;
    Frames(15);
    if (released) {
      // AD takes hold without an icon before the first owner lets go. The cover therefore never
      // runs out of owners, and the check is about the pending icon alone.
      cover->ShowImmediately(T::AD, false);
      cover->Hide(T::PURCHASE_INITIALIZE);
    }
    Frames(30);
    EXPECT_EQ(Icon(), !released) << released;
    // Drops the owners left by this pass, so the second one starts from a hidden cover.
    cover->HideAll();
    EXPECT_FALSE(cover->IsShowInHierarchy());
    EXPECT_TRUE(cover->callees().empty());
  }
}

TEST_F(CoverManagerTest, IconDotsChangeColourWhileShown) {
  cover->ShowImmediately(T::AD, true);
  engine::Color first = cover->arrImage[0]->color();
  EXPECT_FLOAT_EQ(first.a, 1.0f);
  Frames(33);
  engine::Color later = cover->arrImage[0]->color();
  EXPECT_TRUE(first.r != later.r || first.g != later.g || first.b != later.b);
}

}  // namespace
