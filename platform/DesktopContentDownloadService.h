#pragma once
#include <string>
#include <vector>

#include "game/services/ContentDownloadService.h"

namespace Vellmora {

// The desktop's content server. "http://" and "https://" addresses are fetched
// with libcurl (bounded by the timeouts below, retried on failures that may
// pass: no connection, a timeout, a cut-off body, a 5xx answer; a 4xx answer
// is final); "file://" addresses and plain paths are read from disk (regular
// files only). Either way at most MAX_DOWNLOAD_BYTES. Every address asked for
// is kept in requests(), oldest first. A call blocks until it is done, so the
// timeouts bound how long the start-up can wait for a dead server, and a
// server that failed every attempt that way is not asked again.
class DesktopContentDownloadService : public ContentDownloadService {
 public:
  struct Options {
    long connectTimeoutMs = 3000;
    // The whole transfer, answer included: a server that accepts and never
    // answers is given up on after this.
    long transferTimeoutMs = 10000;
    int attempts = 3;
    long retryDelayMs = 200;
  };

  DesktopContentDownloadService() = default;
  explicit DesktopContentDownloadService(const Options& options) : _options(options) {}

  bool Fetch(const std::string& strURL_, std::vector<std::uint8_t>& out, std::string& error) override;

  const std::vector<std::string>& requests() const { return _listRequest; }
  // Network attempts made, retries included.
  int attempts() const { return _nAttempts; }

  // The local path of a "file://" address or plain path; "" for other schemes.
  static std::string LocalPathOf(const std::string& strURL_);
  static bool IsHttp(const std::string& strURL_);
  // "http://host:port" of an address: what a dead server is remembered by.
  static std::string OriginOf(const std::string& strURL_);

 private:
  // One try; bRetry set when another try may succeed.
  bool FetchHttpOnce(const std::string& strURL_, std::vector<std::uint8_t>& out, std::string& error,
                     bool& bRetry);

  Options _options;
  std::vector<std::string> _listRequest;
  int _nAttempts = 0;
  // A server that could not be reached after every attempt is not asked again
  // by this service, so a dead server costs the start-up one wait, not one a file.
  std::string _strDeadOrigin;
  std::string _strDeadReason;
};

}  // namespace Vellmora
