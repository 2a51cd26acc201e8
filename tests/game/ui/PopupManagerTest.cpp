/*
 * Checks the popup host: which popup is on top, what is kept for reuse, and when hiding takes
 * effect. Popups come from small templates bound per resource, some plain and one animated, and
 * the tests show and hide them through the host and then ask it what is shown. Plain popups change
 * state within the call, whereas the animated one needs frames to be stepped and holds the cover
 * in the meantime. The back key is imitated by a helper that consults the cover first and then
 * only the top popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "game/lobby/CoverManager.h"
#include "game/ui/AnimatorPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UiFixture.h"

namespace {

using Vellmora::AbstractPopup;
using Vellmora::AnimatorPopup;
using Vellmora::CoverManager;
using Vellmora::E_Resource;
using Vellmora::PopupManager;

// Refuses the back key, as the ready popup does.
class StubbornPopup : public AbstractPopup {
 public:
  // Cleared in the awake hook, so the flag is already off when PressBack asks for it.
  void VellmoraAwake() override { _bApplyAndroidBackButton = false; }
};

// What the root scene's back-key handler does with the host.
void PressBack() {
  // The cover is asked first, so a key pressed during a popup animation is dropped. After that
  // only the top popup counts: if it refuses the key, the popups beneath it never hear of it.
  if (CoverManager::Instance()->IsShowInHierarchy()) return;
  AbstractPopup* top = PopupManager::Instance()->currentPopup();
  if (top != nullptr && top->gameObject()->activeInHierarchy() && top->isApplyAndroidBackButton()) {
    top->AndroidBackButton();
  }
}

engine::Template PlainTemplate() {
  return [](engine::GameObject& root) { root.AddComponent<AbstractPopup>(); };
}

// An animated popup whose show and hide last 0.5 s each.
engine::Template AnimatedTemplate() {
  return [](engine::GameObject& root) {
    auto* animator = root.AddComponent<engine::Animator>();
    // The state names come from AnimatorPopup's own constants, so the clips stay in step with the
    // names it plays. Scale runs from 0.5 to 1.0 on show and back to 0.5 on hide.
    animator->AddState(engine::ClipBuilder(AnimatorPopup::POPUP_SHOW_ANIMATION_NAME).Scale("", {{0.0f, 0.5f}, {0.5f, 1.0f}}));
    animator->AddState(engine::ClipBuilder(AnimatorPopup::POPUP_HIDE_ANIMATION_NAME).Scale("", {{0.0f, 1.0f}, {0.5f, 0.5f}}));
    root.AddComponent<AnimatorPopup>()->animatorRoot = animator;
  };
}

class PopupHostTest : public gametest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // PopupSkill gets no template here, and the last test depends on that gap.
    Bind(E_Resource::PopupGamePause, PlainTemplate());
    Bind(E_Resource::PopupGameFail, PlainTemplate());
    Bind(E_Resource::PopupGameReady, [](engine::GameObject& root) { root.AddComponent<StubbornPopup>(); });
    Bind(E_Resource::PopupShop, AnimatedTemplate());
  }
  PopupManager* host() { return PopupManager::Instance(); }
  bool Shown(E_Resource e) { return host()->IsShow(e); }
};

TEST_F(PopupHostTest, HostSitsUnderTheUiCanvas) {
  engine::Transform* parent = host()->transform()->parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_NE(parent->gameObject()->GetComponent<engine::Canvas>(), nullptr);
  // The same layer that the fixture gives its canvas.
  EXPECT_EQ(host()->gameObject()->layer(), 5);
}

TEST_F(PopupHostTest, ShowingAgainReusesTheKeptPopupAndBringsItToTop) {
  AbstractPopup* first = host()->Show(E_Resource::PopupGamePause);
  AbstractPopup* other = host()->Show(E_Resource::PopupGameFail);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(host()->currentPopup(), other);
  // Pause was covered by the fail popup; showing it again must return the same object, raise it to
  // the top, and leave two entries in the host, not three.
  AbstractPopup* again = host()->Show(E_Resource::PopupGamePause);
  EXPECT_EQ(again, first);
  EXPECT_EQ(host()->currentPopup(), first);
  EXPECT_EQ(host()->popups().size(), 2u);
  EXPECT_EQ(first->eResource(), E_Resource::PopupGamePause);
}

TEST_F(PopupHostTest, MadePopupStaysHiddenUntilShown) {
  AbstractPopup* popup = host()->Get(E_Resource::PopupGamePause);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  // Only shown popups can be current, so one that has merely been made leaves this null.
  EXPECT_EQ(host()->currentPopup(), nullptr);
  host()->PreloadAsync(E_Resource::PopupGameFail);
  EXPECT_FALSE(Shown(E_Resource::PopupGameFail));
}

TEST_F(PopupHostTest, GetWithAnotherTypeAnswersNone) {
  host()->Show(E_Resource::PopupGamePause);
  // The kept popup is a plain AbstractPopup, so asking for the derived type gives null, while
  // asking for the base type still finds it.
  EXPECT_EQ(host()->Get<AnimatorPopup>(E_Resource::PopupGamePause), nullptr);
  EXPECT_NE(host()->Get<AbstractPopup>(E_Resource::PopupGamePause), nullptr);
}

TEST_F(PopupHostTest, BackKeyHidesOnlyTheTopPopup) {
  host()->Show(E_Resource::PopupGamePause);
  host()->Show(E_Resource::PopupGameFail);
  PressBack();
  EXPECT_TRUE(Shown(E_Resource::PopupGamePause));
  EXPECT_FALSE(Shown(E_Resource::PopupGameFail));
  // With the fail popup gone, pause has become the top one, so the second press reaches it.
  PressBack();
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
}

TEST_F(PopupHostTest, PopupThatRefusesTheBackKeySwallowsIt) {
  host()->Show(E_Resource::PopupGamePause);
  host()->Show(E_Resource::PopupGameReady);
  PressBack();
  EXPECT_TRUE(Shown(E_Resource::PopupGameReady));
  EXPECT_TRUE(Shown(E_Resource::PopupGamePause));
}

TEST_F(PopupHostTest, HideAllSkipsHideAnimations) {
  host()->Show(E_Resource::PopupShop);
  host()->Show(E_Resource::PopupGamePause);
  // One second, well past the 0.5 s show. An ordinary hide would then need another 0.5 s, so
  // finding the shop hidden straight after HideAll proves that its clip was skipped.
  Frames(60);
  host()->HideAll();
  EXPECT_FALSE(Shown(E_Resource::PopupShop));
  EXPECT_FALSE(Shown(E_Resource::PopupGamePause));
  EXPECT_EQ(host()->currentPopup(), nullptr);
}

TEST_F(PopupHostTest, NextPopupShowsOnEveryHideUntilCleared) {
  AbstractPopup* pause = host()->Show(E_Resource::PopupGamePause);
  AbstractPopup* fail = host()->Get(E_Resource::PopupGameFail);
  pause->set_nextPopup(fail);
  // Two rounds show that the link outlives a hide: each time pause goes, fail must appear. Fail is
  // hidden at the end of a round so that the next one can't pass on a leftover.
  for (int round = 0; round < 2; ++round) {
    host()->Show(E_Resource::PopupGamePause);
    host()->Hide(E_Resource::PopupGamePause);
    EXPECT_TRUE(Shown(E_Resource::PopupGameFail)) << round;
    host()->HideImmediately(E_Resource::PopupGameFail);
  }
  pause->set_nextPopup(nullptr);
  host()->Show(E_Resource::PopupGamePause);
  host()->Hide(E_Resource::PopupGamePause);
  EXPECT_FALSE(Shown(E_Resource::PopupGameFail));
}

TEST_F(PopupHostTest, CompletionCallbacksFireOnce) {
  int shown = 0;
  int hidden = 0;
  AbstractPopup* popup = host()->Show(E_Resource::PopupGamePause);
  // Set after the first show, which therefore isn't counted. The explicit Show brings shown to 1
  // and the first Hide brings hidden to 1; the second show and hide must leave both at 1, since a
  // callback is used up when it fires.
  popup->delegateOnHide = [&] { ++hidden; };
  popup->delegateOnShow = [&] { ++shown; };
  popup->Show();
  host()->Hide(E_Resource::PopupGamePause);
  host()->Show(E_Resource::PopupGamePause);
  host()->Hide(E_Resource::PopupGamePause);
  host()->Hide(E_Resource::PopupGamePause);  // not shown: nothing
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);
}

TEST_F(PopupHostTest, DestroyAfterUseForgetsThePopupOnHide) {
  AbstractPopup* popup = host()->Show(E_Resource::PopupGamePause);
  popup->set_destroyAfterUse(true);
  // Watches the object without relying on the raw pointer: the reference turns false once the
  // popup is destroyed, which is checked after one frame.
  engine::Ref<AbstractPopup> ref(popup);
  host()->Hide(E_Resource::PopupGamePause);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(host()->popups().count(E_Resource::PopupGamePause), 0u);
  AbstractPopup* fresh = host()->Show(E_Resource::PopupGamePause);
  ASSERT_NE(fresh, nullptr);
  // The popup made afterwards is a new object, so the flag set on the old one must not carry over.
  EXPECT_FALSE(fresh->destroyAfterUse());
}

TEST_F(PopupHostTest, AnimatedPopupHoldsTheCoverWhileHiding) {
  AnimatorPopup* popup = host()->Show<AnimatorPopup>(E_Resource::PopupShop);
  ASSERT_NE(popup, nullptr);
  bool shown = false;
  popup->delegateOnShow = [&] { shown = true; };
  CoverManager* cover = CoverManager::Instance();
  EXPECT_TRUE(cover->IsHolding(CoverManager::E_Type::POPUP_ANIMATION));
  // Forty frames are about 0.67 s, so the 0.5 s clip has ended, the callback has run and the cover
  // has been released.
  Frames(40);  // past the 0.5 s show
  EXPECT_TRUE(shown);
  EXPECT_FALSE(cover->IsShowInHierarchy());
  bool hidden = false;
  popup->delegateOnHide = [&] { hidden = true; };
  host()->Hide(E_Resource::PopupShop);
  EXPECT_TRUE(cover->IsShowInHierarchy());
  // IsShow stays true until the hide clip ends, so code that hides an animated popup can't take it
  // as gone when Hide returns.
  EXPECT_TRUE(Shown(E_Resource::PopupShop));  // still animating
  PressBack();                                // ignored under the cover
  Frames(40);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(Shown(E_Resource::PopupShop));
  EXPECT_FALSE(cover->IsShowInHierarchy());
}

TEST_F(PopupHostTest, PopupWithoutTemplateStillRunsItsFlow) {
  // Show must still return a usable popup, not null, when no template is bound.
  AbstractPopup* popup = host()->Show(E_Resource::PopupSkill);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(E_Resource::PopupSkill));
}

}  // namespace
