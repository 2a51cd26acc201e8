#include "platform/DesktopContentDownloadService.h"

#include "engine/core/AtomicFile.h"

namespace Vellmora {

std::string DesktopContentDownloadService::LocalPathOf(const std::string& strURL_) {
  static const std::string kFile = "file://";
  if (strURL_.compare(0, kFile.size(), kFile) == 0) {
    std::string rest = strURL_.substr(kFile.size());
    // "file://localhost/x" names the same file as "file:///x".
    if (rest.compare(0, 9, "localhost") == 0) rest = rest.substr(9);
    return rest.empty() || rest[0] != '/' ? std::string() : rest;
  }
  if (strURL_.find("://") != std::string::npos) return {};
  return strURL_;
}

bool DesktopContentDownloadService::Fetch(const std::string& strURL_, std::vector<std::uint8_t>& out,
                                          std::string& error) {
  _listRequest.push_back(strURL_);
  out.clear();
  std::string path = LocalPathOf(strURL_);
  if (path.empty()) {
    error = "the desktop content server only reads local folders (file://), not " + strURL_;
    return false;
  }
  return engine::AtomicFile::Read(path, out, &error, MAX_DOWNLOAD_BYTES);
}

}  // namespace Vellmora
