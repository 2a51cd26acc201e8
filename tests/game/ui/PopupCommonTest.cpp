/*
 * Runs the shared message popup in a headless world, where its frames and buttons are built in
 * code and registered as a template before the first show. A test shows the popup through the
 * popup manager, configures it with Set or SetType, fires a button's click event directly, and
 * then checks visibility, captions or callback counts. Configuring has to come after showing,
 * because a show drops the callbacks set earlier. The last test enters through the dialog manager
 * instead and watches the same popup serve two queued dialogs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/data/StringId.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UiFixture.h"

namespace {

using Vellmora::E_Resource;
using Vellmora::LocalizationText;
using Vellmora::PopupCommon;
using Vellmora::PopupManager;
using Vellmora::StringId;
using B = PopupCommon::E_Button;
using S = PopupCommon::E_Size;

// Returns the button on a new child object. With a non-null caption it also adds a "Text" child
// and stores that label through the pointer; the X buttons pass null and get no label.
engine::Button* AddButton(engine::Transform* parent, const char* name, engine::Ref<LocalizationText>* caption) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  if (caption != nullptr) {
    *caption = engine::GameObject::Create("Text", go->transform())->AddComponent<LocalizationText>();
  }
  return go->AddComponent<engine::Button>();
}

// Both frames with every button, no animator.
void BuildPopupCommon(engine::GameObject& root) {
  // The root is switched off before the component is added and stays off here, so every reference
  // below is filled in before anything can activate the popup.
  root.SetActive(false);
  auto* p = root.AddComponent<PopupCommon>();
  p->descText = engine::GameObject::Create("Desc", root.transform())->AddComponent<LocalizationText>();
  p->smallObject = engine::GameObject::Create("Small", root.transform());
  p->largeObject = engine::GameObject::Create("Large", root.transform());
  engine::Transform* s = p->smallObject->transform();
  engine::Transform* l = p->largeObject->transform();
  p->buttonSmallX = AddButton(s, "X", nullptr);
  p->buttonSmallOne = AddButton(s, "One", &p->textSmallOne);
  p->buttonSmallCancel = AddButton(s, "Cancel", &p->textSmallCancel);
  p->buttonSmallApply = AddButton(s, "Apply", &p->textSmallApply);
  p->buttonLargeX = AddButton(l, "X", nullptr);
  p->buttonLargeOne = AddButton(l, "One", &p->textLargeOne);
  p->buttonLargeCancel = AddButton(l, "Cancel", &p->textLargeCancel);
  p->buttonLargeApply = AddButton(l, "Apply", &p->textLargeApply);
}

class PopupCommonTest : public gametest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Has to follow the base SetUp, which creates the engine host, and has to precede the first
    // Show or Get of this resource.
    Bind(E_Resource::PopupCommon, BuildPopupCommon);
  }
  PopupCommon* ShowPopup() { return PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon); }
  bool Shown() { return PopupManager::Instance()->IsShow(E_Resource::PopupCommon); }
  // Fires the event without any pointer input, so it also reaches a button on a hidden popup. The
  // one-button test needs that for its second press.
  static void Click(engine::Button* b) { b->onClick().Invoke(); }
  // Reads the object's own flag, not that of its parents, so a button can be checked whatever the
  // state of the frame or popup around it.
  static bool Active(engine::Component* c) { return c->gameObject()->activeSelf(); }
};

TEST_F(PopupCommonTest, LayoutFollowsTheButtonType) {
  struct Case {
    S size;
    B button;
    bool one, two;
    int oneCaption, leftCaption, rightCaption;
  };
  // A caption of 0 stands for a button the case doesn't show, and it is never compared. For
  // example, SMALL with CANCEL_OK expects the small frame on, the single button off, and Cancel
  // and Apply on with the captions CANCEL and OK.
  const Case cases[] = {
      {S::SMALL, B::NONE, false, false, 0, 0, 0},
      {S::SMALL, B::OK, true, false, StringId::OK, 0, 0},
      {S::LARGE, B::RETRY, true, false, StringId::RETRY, 0, 0},
      {S::SMALL, B::CANCEL_OK, false, true, 0, StringId::CANCEL, StringId::OK},
      {S::LARGE, B::CANCEL_RETRY, false, true, 0, StringId::CANCEL, StringId::RETRY},
  };
  // Every case goes through show, set and hide, so a later case also proves that Set switches off
  // what an earlier one switched on: RETRY leaves the single button on, and CANCEL_OK must turn it
  // off.
  for (const Case& c : cases) {
    PopupCommon* p = ShowPopup();
    p->Set(c.size, c.button, nullptr, nullptr, nullptr);
    const int id = static_cast<int>(c.button);
    EXPECT_EQ(p->smallObject->activeSelf(), c.size == S::SMALL) << id;
    EXPECT_EQ(p->largeObject->activeSelf(), c.size == S::LARGE) << id;
    EXPECT_EQ(Active(p->buttonOne()), c.one) << id;
    EXPECT_EQ(Active(p->buttonCancel()), c.two) << id;
    EXPECT_EQ(Active(p->buttonApply()), c.two) << id;
    if (c.one) {
      EXPECT_EQ(p->textOne()->stringTableID, c.oneCaption) << id;
    }
    if (c.two) {
      EXPECT_EQ(p->textCancel()->stringTableID, c.leftCaption) << id;
      EXPECT_EQ(p->textApply()->stringTableID, c.rightCaption) << id;
    }
    p->HideImmediately();
  }
}

TEST_F(PopupCommonTest, ValueOutsideTheTableSwitchesOnlyTheFrame) {
  PopupCommon* p = ShowPopup();
  // Puts a known layout in place first. The value 9 in the next call matches no layout, so the
  // current type must stay CANCEL_OK and its Cancel button must stay on.
  p->Set(S::SMALL, B::CANCEL_OK, nullptr, nullptr, nullptr);
  p->Set(S::SMALL, static_cast<B>(9), nullptr, nullptr);
  EXPECT_EQ(p->eButtonCurrent(), B::CANCEL_OK);
  EXPECT_TRUE(Active(p->buttonCancel()));
}

TEST_F(PopupCommonTest, OneButtonActionRunsOnceWhetherOneOrXIsPressed) {
  for (bool pressX : {false, true}) {
    int calls = 0;
    PopupCommon* p = ShowPopup();
    p->SetType("hello", [&] { ++calls; });
    EXPECT_EQ(p->descText->text(), "hello");
    Click(pressX ? p->buttonX() : p->buttonOne());
    EXPECT_FALSE(Shown()) << pressX;
    // The popup is already hidden here, yet the event still fires; the count must stay at 1, so a
    // double press can't run the action twice.
    Click(pressX ? p->buttonX() : p->buttonOne());
    EXPECT_EQ(calls, 1) << pressX;
  }
}

TEST_F(PopupCommonTest, EachButtonCallsOnlyItsOwnCallback) {
  enum Pressed { LEFT, RIGHT, X };
  for (Pressed pressed : {LEFT, RIGHT, X}) {
    int left = 0, right = 0, close = 0;
    PopupCommon* p = ShowPopup();
    p->SetType("choose", [&] { ++left; }, [&] { ++right; }, [&] { ++close; });
    // Left is wired to Cancel and right to Apply. Pressing Apply, for instance, must give left 0,
    // right 1 and close 0.
    Click(pressed == LEFT ? p->buttonCancel() : pressed == RIGHT ? p->buttonApply() : p->buttonX());
    EXPECT_EQ(left, pressed == LEFT ? 1 : 0) << pressed;
    EXPECT_EQ(right, pressed == RIGHT ? 1 : 0) << pressed;
    EXPECT_EQ(close, pressed == X ? 1 : 0) << pressed;
    EXPECT_FALSE(Shown()) << pressed;
  }
}

TEST_F(PopupCommonTest, ShowClearsCallbacksSetBeforeIt) {
  int calls = 0;
  // Get makes the popup without showing it, and the later show uses the same object, so p stays
  // valid for the click.
  PopupCommon* p = PopupManager::Instance()->Get<PopupCommon>(E_Resource::PopupCommon);
  ASSERT_NE(p, nullptr);
  p->SetType("too early", [&] { ++calls; });
  ShowPopup();
  Click(p->buttonOne());
  EXPECT_EQ(calls, 0);
}

TEST_F(PopupCommonTest, TimedCloseActsLikeX) {
  int close = 0;
  PopupCommon* p = ShowPopup();
  p->Set(S::SMALL, 2.0f, [&] { ++close; });
  EXPECT_FALSE(Active(p->buttonOne()));
  EXPECT_FALSE(Active(p->buttonCancel()));
  // At 60 frames a second the 2.0 s limit falls near frame 120. After 110 frames (about 1.83 s)
  // the popup must still be up; 15 more make 125 (about 2.08 s), past the limit with a few frames
  // to spare.
  Frames(110);
  EXPECT_TRUE(Shown());
  Frames(15);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(close, 1);
}

TEST_F(PopupCommonTest, BackKeyClosesLikeX) {
  int close = 0;
  PopupCommon* p = ShowPopup();
  // The first callback does nothing, so the counter moves only if the back key runs the last one,
  // the close callback.
  p->SetType("back", [] {}, [&] { ++close; });
  p->AndroidBackButton();
  EXPECT_EQ(close, 1);
  EXPECT_FALSE(Shown());
}

TEST_F(PopupCommonTest, InGameDialogGoesThroughTheMessagePopup) {
  auto& dialogs = Vellmora::DialogManager::Instance();
  dialogs.NewInstance();
  // Fetched again after NewInstance, so d refers to the instance now in force.
  auto& d = Vellmora::DialogManager::Instance();
  PopupManager::Instance();
  std::string answer;
  d.ShowTwoButton("Title", "Pick", [&](bool right) { answer += right ? "R" : "L"; }, "No", "Yes");
  // Queued behind the first dialog, and shown only once that one is answered. It has no title, so
  // its text stands alone, while the first joins title and message with a newline.
  d.ShowOneButton("Then", [&] { answer += "1"; }, "OK");
  ASSERT_TRUE(Shown());
  PopupCommon* p = PopupManager::Instance()->Get<PopupCommon>(E_Resource::PopupCommon);
  EXPECT_EQ(p->descText->text(), "Title\nPick");
  Click(p->buttonCancel());
  EXPECT_EQ(answer, "L");
  ASSERT_TRUE(Shown());  // the next dialog
  EXPECT_EQ(p->descText->text(), "Then");
  // Answers the open dialog without a click and reports true; with no dialog left, the last call
  // reports false.
  EXPECT_TRUE(d.PressButton());
  EXPECT_EQ(answer, "L1");
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(d.PressButton());
}

}  // namespace
