/*
 * Reads a whole file into memory from a web address or the local disk, blocking until it is done.
 * Fetch records the address, then either loops over FetchHttpOnce with growing pauses or resolves
 * a local path and reads that. FetchHttpOnce reports through bRetry whether a failure may pass,
 * and that flag decides between another try and giving up. When the tries run out, the origin is
 * remembered and later requests to it fail at once.
 */
#include "platform/DesktopContentDownloadService.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/AtomicFile.h"

namespace Vellmora {

namespace {

// Borrows the caller's buffer for one transfer. bTooBig tells our own abort from other write
// errors, which curl reports with the same code.
struct Sink {
  std::vector<std::uint8_t>* out;
  bool bTooBig = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so the buffer cannot pass the limit; a chunk that fills it exactly
  // is accepted.
  if (sink->out->size() + n > ContentDownloadService::MAX_DOWNLOAD_BYTES) {
    sink->bTooBig = true;
    return 0;  // makes curl stop with a write error
  }
  sink->out->insert(sink->out->end(), data, data + n);
  return n;
}

void InitCurlOnce() {
  static std::once_flag once;
  // curl's global setup has to precede the first handle, and call_once makes concurrent first
  // callers wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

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

bool DesktopContentDownloadService::IsHttp(const std::string& strURL_) {
  return StartsWith(strURL_, "http://") || StartsWith(strURL_, "https://");
}

std::string DesktopContentDownloadService::OriginOf(const std::string& strURL_) {
  const std::size_t scheme = strURL_.find("://");
  if (scheme == std::string::npos) return {};
  const std::size_t path = strURL_.find_first_of("/?#", scheme + 3);
  return strURL_.substr(0, path);
}

bool DesktopContentDownloadService::Fetch(const std::string& strURL_, std::vector<std::uint8_t>& out,
                                          std::string& error) {
  _listRequest.push_back(strURL_);
  out.clear();
  if (IsHttp(strURL_)) {
    const std::string origin = OriginOf(strURL_);
    if (!_strDeadOrigin.empty() && origin == _strDeadOrigin) {
      error = "not asked again: " + _strDeadReason;
      return false;
    }
    const int attempts = _options.attempts < 1 ? 1 : _options.attempts;
    for (int i = 0; i < attempts; ++i) {
      // With the default options the pauses are 200 ms and then 400 ms, so three timeouts of 10 s
      // cost about 30.6 s.
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(_options.retryDelayMs * i));
      bool bRetry = false;
      if (FetchHttpOnce(strURL_, out, error, bRetry)) return true;
      out.clear();
      // A final failure such as a 404 leaves the origin usable for other files.
      if (!bRetry) return false;
    }
    error += " (after " + std::to_string(attempts) + " attempts)";
    // There is one slot, so a second dead origin replaces the first.
    _strDeadOrigin = origin;
    _strDeadReason = error;
    return false;
  }
  std::string path = LocalPathOf(strURL_);
  if (path.empty()) {
    error = "the desktop content server reads http://, https:// and file:// addresses, not " + strURL_;
    return false;
  }
  return engine::AtomicFile::Read(path, out, &error, MAX_DOWNLOAD_BYTES);
}

// Sets bRetry only on failures that may pass and otherwise leaves it alone, so the caller must
// pass it in as false.
bool DesktopContentDownloadService::FetchHttpOnce(const std::string& strURL_, std::vector<std::uint8_t>& out,
                                                  std::string& error, bool& bRetry) {
  InitCurlOnce();
  ++_nAttempts;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    error = "could not start an HTTP request for " + strURL_;
    return false;
  }
  Sink sink{&out};
  char curlError[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, strURL_.c_str());
  // Only the web schemes, on redirects too: a server cannot send us to file://.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, _options.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, _options.transferTimeoutMs);
  // Keeps curl from using signals for its timeouts, which is unsafe in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Refuses a body by its announced length; WriteBody enforces the limit when no length is given.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_DOWNLOAD_BYTES));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    if (sink.bTooBig || code == CURLE_FILESIZE_EXCEEDED) {
      error = strURL_ + " is larger than " + std::to_string(MAX_DOWNLOAD_BYTES) + " bytes";
      return false;
    }
    error = "could not fetch " + strURL_ + ": " + (curlError[0] ? curlError : curl_easy_strerror(code));
    bRetry = code == CURLE_COULDNT_CONNECT || code == CURLE_OPERATION_TIMEDOUT ||
             code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR ||
             code == CURLE_GOT_NOTHING || code == CURLE_COULDNT_RESOLVE_HOST;
    return false;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Redirects are followed, so this is the last answer's status. An error page's body is already
  // in out by now; Fetch clears it.
  if (status < 200 || status >= 300) {
    error = "the content server answered " + std::to_string(status) + " for " + strURL_;
    bRetry = status >= 500;
    return false;
  }
  return true;
}

}  // namespace Vellmora
