/*
 * Checks DialogManager with a scripted native dialog, and the timing of ToastMessage. A dialog
 * goes to the native window first; if that refuses, it stays in the manager's open list until
 * PressButton answers it. The fixture renews the manager and installs the script for each test,
 * and removes the script before it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ToastMessage.h"
#include "game/ui/UiFixture.h"

namespace {

using Vellmora::DialogManager;
using Vellmora::NativeDialog;

// A native dialog that presses a scripted button at once, or refuses.
class ScriptedDialog : public NativeDialog {
 public:
  bool available = true;
  int press = 0;
  std::vector<std::vector<std::string>> shown;
  bool Show(const std::string& /*title*/, const std::string& /*message*/, const std::vector<std::string>& buttons,
            std::function<void(int)> onButton) override {
    // A refusal neither records the buttons nor calls back, which leaves the answer to the in-game
    // dialog.
    if (!available) return false;
    shown.push_back(buttons);
    // Answers before Show returns, so the tests can read the result without stepping a frame.
    onButton(press);
    return true;
  }
};

class DialogManagerTest : public gametest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    DialogManager::Instance().NewInstance();
    NativeDialog::Set(&native_);
  }
  void TearDown() override {
    NativeDialog::Reset();
    UiFixture::TearDown();
  }
  ScriptedDialog native_;
};

TEST_F(DialogManagerTest, NativeTwoButtonDialogAnswersRightAsTrue) {
  for (int press : {0, 1}) {
    native_.press = press;
    std::vector<bool> answers;
    DialogManager::Instance().ShowTwoButton("Msg", [&](bool right) { answers.push_back(right); }, "Left", "Right");
    ASSERT_EQ(answers.size(), 1u);
    // Buttons are numbered from the left: 0 gives false and 1 gives true.
    EXPECT_EQ(answers[0], press == 1);
    EXPECT_EQ(native_.shown.back(), (std::vector<std::string>{"Left", "Right"}));
  }
  EXPECT_TRUE(DialogManager::Instance().openDialogs().empty());
}

TEST_F(DialogManagerTest, WithoutAWindowTheDialogWaitsInGame) {
  native_.available = false;
  int calls = 0;
  DialogManager::Instance().ShowOneButton("Title", "Full", [&] { ++calls; }, "OK");
  ASSERT_EQ(DialogManager::Instance().openDialogs().size(), 1u);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(DialogManager::Instance().PressButton());
  EXPECT_EQ(calls, 1);
  // The first press closed the only dialog, so there is nothing left to answer.
  EXPECT_FALSE(DialogManager::Instance().PressButton());
}

TEST_F(DialogManagerTest, ToastShowsBrieflyAndANewOneReplacesIt) {
  engine::GameObject* root = engine::GameObject::Create("Toast");
  engine::GameObject* strip = engine::GameObject::Create("Strip", root->transform());
  auto* text = engine::GameObject::Create("Text", strip->transform())->AddComponent<engine::Text>();
  // Inactive while the strip and the text are assigned, so the toast starts with both in place.
  root->SetActive(false);
  auto* toast = root->AddComponent<Vellmora::ToastMessage>();
  toast->goToast = strip;
  toast->textToast = text;
  root->SetActive(true);
  EXPECT_FALSE(toast->isShowing());
  toast->ShowToast("first");
  Frames(60);
  toast->ShowToast("second");
  EXPECT_EQ(text->text(), "second");
  // The first toast began 150 frames ago, so a timer that had not been restarted would have hidden
  // the strip by now.
  Frames(90);  // 1.5 s after the second: still up
  EXPECT_TRUE(toast->isShowing());
  // 130 frames, about 2.17 s, after the second toast.
  Frames(40);
  EXPECT_FALSE(toast->isShowing());
  EXPECT_EQ(toast->history(), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
