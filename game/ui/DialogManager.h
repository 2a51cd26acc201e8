#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/Singleton.h"
#include "game/services/NativeDialog.h"

namespace Vellmora {

// The operating system's own alert dialog, for messages that must get through
// where the game's popups may not be usable (a full storage). With a native
// dialog set (NativeDialog::Set) that can show (a window exists) the dialog is
// modal there; otherwise it is the in-game dialog: logged, kept open here
// until a button is pressed (PressButton, also how tests answer it) and shown
// through the message popup when the popup host can make one. Main thread only.
class DialogManager : public Singleton<DialogManager> {
 public:
  using DelegateButton = std::function<void()>;
  using DelegateTwoButton = std::function<void(bool)>;  // true: the right button

  struct Dialog {
    std::string strTitle;  // empty: no title
    std::string strMessage;
    std::string strButton;
    DelegateButton del;  // may be empty
    std::string strRightButton;  // empty: a one-button dialog
    DelegateTwoButton delTwo;    // the two-button form's action
  };

  void ShowOneButton(const std::string& strMessage_, DelegateButton del, const std::string& strButton_);
  void ShowOneButton(const std::string& strTitle_, const std::string& strMessage_, DelegateButton del,
                     const std::string& strButton_);
  void ShowTwoButton(const std::string& strMessage_, DelegateTwoButton del, const std::string& strLeftButton_,
                     const std::string& strRightButton_);
  void ShowTwoButton(const std::string& strTitle_, const std::string& strMessage_, DelegateTwoButton del,
                     const std::string& strLeftButton_, const std::string& strRightButton_);

  // Oldest first.
  const std::deque<Dialog>& openDialogs() const { return _listOpen; }
  // Presses the (right, for two buttons) button of the oldest open dialog: it
  // closes, then its action runs once. False when no dialog is open.
  bool PressButton();
  // The left button of a two-button dialog (the only button of a one-button one).
  bool PressLeftButton();

 private:
  bool ShowNative(const Dialog& dialog_);
  void Open(Dialog dialog_);
  void ShowInGame();
  bool Press(bool bRight_);

  std::deque<Dialog> _listOpen;
  bool _bShownInGame = false;
};

}  // namespace Vellmora
