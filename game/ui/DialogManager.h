#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "game/framework/Singleton.h"

namespace Vellmora {

// The operating system's own alert dialog, for messages that must get through
// where the game's popups may not be usable (a full storage). So far only the
// one-button form, and on the desktop a stand-in: a shown dialog is logged and
// waits here until its button is pressed (PressButton), which is also how
// tests answer it. Main thread only.
class DialogManager : public Singleton<DialogManager> {
 public:
  using DelegateButton = std::function<void()>;

  struct Dialog {
    std::string strTitle;  // empty: no title
    std::string strMessage;
    std::string strButton;
    DelegateButton del;  // may be empty
  };

  void ShowOneButton(const std::string& strMessage_, DelegateButton del, const std::string& strButton_);
  void ShowOneButton(const std::string& strTitle_, const std::string& strMessage_, DelegateButton del,
                     const std::string& strButton_);

  // Oldest first.
  const std::deque<Dialog>& openDialogs() const { return _listOpen; }
  // Presses the button of the oldest open dialog: it closes, then its action
  // runs once. False when no dialog is open.
  bool PressButton();

 private:
  std::deque<Dialog> _listOpen;
};

}  // namespace Vellmora
