#include "game/ui/DialogManager.h"

#include <utility>

#include "game/framework/Debug.h"

namespace Vellmora {

void DialogManager::ShowOneButton(const std::string& strMessage_, DelegateButton del, const std::string& strButton_) {
  ShowOneButton(std::string(), strMessage_, std::move(del), strButton_);
}

void DialogManager::ShowOneButton(const std::string& strTitle_, const std::string& strMessage_, DelegateButton del,
                                  const std::string& strButton_) {
  Debug::Log("DialogManager: [" + strTitle_ + "] " + strMessage_ + " (" + strButton_ + ")");
  _listOpen.push_back(Dialog{strTitle_, strMessage_, strButton_, std::move(del)});
}

bool DialogManager::PressButton() {
  if (_listOpen.empty()) return false;
  // Closed before the action runs, which may well open the next dialog.
  DelegateButton del = std::move(_listOpen.front().del);
  _listOpen.pop_front();
  if (del) del();
  return true;
}

}  // namespace Vellmora
