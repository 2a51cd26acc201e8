/*
 * Shows a modal SDL message box over the game window and hands the index of the pressed button to
 * the callback.
 */
#include "platform/SdlNativeDialog.h"

#include <SDL.h>

namespace Vellmora {

namespace {

// SDL numbers its windows from 1, so id 1 stands in when no window has the keyboard focus.
SDL_Window* GameWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  SDL_Window* window = SDL_GetKeyboardFocus();
  return window != nullptr ? window : SDL_GetWindowFromID(1);
}

}  // namespace

bool SdlNativeDialog::Show(const std::string& strTitle_, const std::string& strMessage_,
                           const std::vector<std::string>& arrButton_, std::function<void(int)> onButton_) {
  SDL_Window* window = GameWindow();
  if (window == nullptr || arrButton_.empty()) return false;
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (std::size_t i = 0; i < arrButton_.size(); ++i) {
    SDL_MessageBoxButtonData b{};
    b.buttonid = static_cast<int>(i);
    // Borrowed text: arrButton_ outlives the blocking call below.
    b.text = arrButton_[i].c_str();
    // The last button answers Enter, the first Escape, as on the phone.
    if (i + 1 == arrButton_.size()) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // A lone button passes both tests, so Enter and Escape both press it.
    if (i == 0) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back(b);
  }
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = window;
  data.title = strTitle_.c_str();
  data.message = strMessage_.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int pressed = -1;
  // On failure the callback has not run, so the caller may still ask another way.
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
  // Closing the box without a button counts as the first (cancel) button.
  if (onButton_) onButton_(pressed < 0 ? 0 : pressed);
  return true;
}

}  // namespace Vellmora
