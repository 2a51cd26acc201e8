#pragma once
#include <string>
#include <vector>

#include "game/services/LinkService.h"

namespace Vellmora {

// The desktop's store links: every link asked for is written to the game's log
// and kept in openedLinks(); the browser (or whatever the system gives the
// address to) is opened only when openLinks is on, which the player chooses on
// the command line. A link the system cannot open is logged, nothing more.
class DesktopLinkService : public LinkService {
 public:
  bool openLinks = false;

  void OpenURL(const std::string& strURL_) override;

  // Oldest first.
  const std::vector<std::string>& openedLinks() const { return _listOpened; }

 private:
  std::vector<std::string> _listOpened;
};

}  // namespace Vellmora
