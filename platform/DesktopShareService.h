#pragma once
#include <string>
#include <vector>

#include "game/services/ShareService.h"

namespace Vellmora {

// The desktop's share sheet: nothing leaves the machine. The picture stays
// where the game wrote it and the player is shown its path; the answer comes
// from a worker thread and reaches the game on the main thread, as on a phone.
// Its mode (ServiceModes "share") picks the answer; every call and answer goes
// to services.jsonl.
class DesktopShareService : public ShareService {
 public:
  static constexpr const char* SERVICE = "share";
  // The first is the default.
  static const std::vector<std::string>& Modes();

  struct Request {
    std::string strPath;
    std::string strText;
  };

  DesktopShareService();

  void ShareFile(const std::string& strPath_, const std::string& strText_, Callback onDone_) override;

  // Oldest first.
  const std::vector<Request>& requests() const { return _listRequest; }

  // The message that tells the player where the picture is kept.
  static void ShowKeptPicture(const std::string& strPath_);

 private:
  std::vector<Request> _listRequest;
};

}  // namespace Vellmora
