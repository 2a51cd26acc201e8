/*
 * Records each requested link before checking openLinks, so the list also holds links that were
 * not opened or that SDL failed to open; neither case reaches the caller.
 */
#include "platform/DesktopLinkService.h"

#include <SDL.h>

#include "game/framework/Debug.h"

namespace Vellmora {

void DesktopLinkService::OpenURL(const std::string& strURL_) {
  _listOpened.push_back(strURL_);
  if (!openLinks) {
    Debug::Log("DesktopLinkService: link recorded, not opened (links are off): " + strURL_);
    return;
  }
  Debug::Log("DesktopLinkService: opening " + strURL_);
  if (SDL_OpenURL(strURL_.c_str()) != 0) {
    Debug::LogWarning("DesktopLinkService: the system could not open " + strURL_ + ": " + SDL_GetError());
  }
}

}  // namespace Vellmora
