#pragma once
#include <string>

namespace Vellmora {

// Opens an address outside the game: a store page ("market://details?id=...")
// or a web page. The phone hands it to the system; the desktop records it and
// opens the browser only when the player has allowed it. Without a service
// set, links are logged and go nowhere. Main thread only.
class LinkService {
 public:
  virtual ~LinkService() = default;

  virtual void OpenURL(const std::string& strURL_) = 0;

  // The process-wide service; it stays owned by whoever installs it (null detaches it).
  static LinkService* Current() { return Slot(); }
  static void SetCurrent(LinkService* service_) { Slot() = service_; }

  // Through the current service.
  static void Open(const std::string& strURL_);

 private:
  static LinkService*& Slot() {
    static LinkService* service = nullptr;
    return service;
  }
};

}  // namespace Vellmora
