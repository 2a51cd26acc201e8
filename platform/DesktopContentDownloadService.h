#pragma once
#include <string>
#include <vector>

#include "game/services/ContentDownloadService.h"

namespace Vellmora {

// The desktop's content server: a folder. It answers "file://" addresses and
// plain paths by reading the file (regular files only, at most
// MAX_DOWNLOAD_BYTES); any other address ("http://...") is refused with a
// message, since this build has no HTTP client. Every address asked for is
// kept in requests(), oldest first.
class DesktopContentDownloadService : public ContentDownloadService {
 public:
  bool Fetch(const std::string& strURL_, std::vector<std::uint8_t>& out, std::string& error) override;

  const std::vector<std::string>& requests() const { return _listRequest; }

  // The local path of a "file://" address or plain path; "" for other schemes.
  static std::string LocalPathOf(const std::string& strURL_);

 private:
  std::vector<std::string> _listRequest;
};

}  // namespace Vellmora
