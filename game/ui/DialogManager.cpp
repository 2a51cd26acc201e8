/*
 * Sends a message to the native dialog if that accepts it, and otherwise queues it for the in-game
 * popup. The queue's front is the dialog on screen or next to be shown, and the popup's buttons
 * answer it through Press. Press removes that entry, runs its action, closes the popup and shows
 * the next one, so dialogs appear one at a time in the order they were opened.
 */
#include "game/ui/DialogManager.h"

#include <utility>

#include "game/framework/Debug.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

void DialogManager::ShowOneButton(const std::string& strMessage_, DelegateButton del, const std::string& strButton_) {
  ShowOneButton(std::string(), strMessage_, std::move(del), strButton_);
}

void DialogManager::ShowOneButton(const std::string& strTitle_, const std::string& strMessage_, DelegateButton del,
                                  const std::string& strButton_) {
  Open(Dialog{strTitle_, strMessage_, strButton_, std::move(del), std::string(), nullptr});
}

void DialogManager::ShowTwoButton(const std::string& strMessage_, DelegateTwoButton del,
                                  const std::string& strLeftButton_, const std::string& strRightButton_) {
  ShowTwoButton(std::string(), strMessage_, std::move(del), strLeftButton_, strRightButton_);
}

void DialogManager::ShowTwoButton(const std::string& strTitle_, const std::string& strMessage_, DelegateTwoButton del,
                                  const std::string& strLeftButton_, const std::string& strRightButton_) {
  Open(Dialog{strTitle_, strMessage_, strLeftButton_, nullptr, strRightButton_, std::move(del)});
}

void DialogManager::Open(Dialog dialog_) {
  // A dialog shown natively never enters the queue, so PressButton cannot answer it.
  if (ShowNative(dialog_)) return;
  Debug::Log("DialogManager: [" + dialog_.strTitle + "] " + dialog_.strMessage + " (" + dialog_.strButton +
             (dialog_.strRightButton.empty() ? "" : " / " + dialog_.strRightButton) + ")");
  _listOpen.push_back(std::move(dialog_));
  // Only a dialog that finds the queue empty is shown now; later ones wait for Press to reach
  // them.
  if (_listOpen.size() == 1) ShowInGame();
}

bool DialogManager::ShowNative(const Dialog& dialog_) {
  NativeDialog* native = NativeDialog::Current();
  if (native == nullptr) return false;
  const bool two = !dialog_.strRightButton.empty();
  std::vector<std::string> buttons{dialog_.strButton};
  if (two) buttons.push_back(dialog_.strRightButton);
  // Copied rather than moved, because Open still needs the whole dialog if the native one refuses
  // it.
  DelegateButton one = dialog_.del;
  DelegateTwoButton both = dialog_.delTwo;
  return native->Show(dialog_.strTitle, dialog_.strMessage, buttons, [one, both, two](int pressed) {
    // Buttons are numbered in the order they were added: 0 is the left and 1 the right, so a
    // result other than 1 reports false.
    if (two && both) both(pressed == 1);
    if (!two && one) one();
  });
}

// The oldest open dialog through the message popup, when the game can show one.
void DialogManager::ShowInGame() {
  if (_listOpen.empty() || PopupManager::singletonInstance() == nullptr ||
      !PopupManager::HasTemplate(E_Resource::PopupCommon)) {
    // The dialog stays queued even when it cannot be shown, and can still be answered with
    // PressButton.
    return;
  }
  auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon);
  if (popup == nullptr) return;
  _bShownInGame = true;
  const Dialog& d = _listOpen.front();
  const std::string text = d.strTitle.empty() ? d.strMessage : d.strTitle + "\n" + d.strMessage;
  if (d.strRightButton.empty()) {
    popup->SetType(text, [this] { PressButton(); });
  } else {
    // Only the second callback answers with true; the first and third both count as the left
    // button.
    popup->SetType(text, [this] { PressLeftButton(); }, [this] { PressButton(); }, [this] { PressLeftButton(); });
  }
}

bool DialogManager::PressButton() { return Press(true); }

bool DialogManager::PressLeftButton() { return Press(false); }

bool DialogManager::Press(bool bRight_) {
  if (_listOpen.empty()) return false;
  // Closed before the action runs, which may well open the next dialog.
  Dialog dialog = std::move(_listOpen.front());
  _listOpen.pop_front();
  // A one-button dialog ignores bRight_, so both press methods run the same action.
  if (dialog.strRightButton.empty()) {
    if (dialog.del) dialog.del();
  } else if (dialog.delTwo) {
    dialog.delTwo(bRight_);
  }
  // The flag is cleared as it is read, and a popup this class did not open is left alone.
  if (std::exchange(_bShownInGame, false)) {
    if (PopupManager* host = PopupManager::singletonInstance()) host->HideImmediately(E_Resource::PopupCommon);
  }
  // Shows the oldest dialog still waiting, which may be one the action has just opened.
  ShowInGame();
  return true;
}

}  // namespace Vellmora
