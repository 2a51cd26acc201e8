/*
 * Forwards an address to the current service; callers get no answer whether it was opened or only
 * logged.
 */
#include "game/services/LinkService.h"

#include "game/framework/Debug.h"

namespace Vellmora {

void LinkService::Open(const std::string& strURL_) {
  if (LinkService* service = Current()) {
    service->OpenURL(strURL_);
    return;
  }
  Debug::Log("LinkService: no link service, not opened: " + strURL_);
}

}  // namespace Vellmora
