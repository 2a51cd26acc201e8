#pragma once
#include <string>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// Opens an address outside the game: a store page ("market://details?id=...")
// or a web page. The phone hands it to the system; the desktop records it and
// opens the browser only when the player has allowed it. Without a service
// set, links are logged and go nowhere. Main thread only.
class LinkService : public ServiceHook<LinkService> {
 public:
  virtual ~LinkService() = default;

  virtual void OpenURL(const std::string& strURL_) = 0;

  // Through the current service.
  static void Open(const std::string& strURL_);
};

}  // namespace Vellmora
