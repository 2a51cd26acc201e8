#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// Fetches files from the content server for the data-bundle store. What it
// hands back is data, never run: the store checks every bundle against its
// manifest hash before it is used. Without a service set, nothing is fetched
// and missing bundles stay missing (the store logs why). The store only asks
// when it is switched on (fennrick --content-server).
// Main thread only; a call blocks until it is done, bounded by the service's
// own timeouts.
class ContentDownloadService : public ServiceHook<ContentDownloadService> {
 public:
  // No bundle of ours comes near this; it stops a runaway download.
  static constexpr std::size_t MAX_DOWNLOAD_BYTES = std::size_t{64} << 20;

  virtual ~ContentDownloadService() = default;

  // The whole resource at strURL_ into out. False with `error` saying why
  // (not found, too big, an address this service cannot reach); out is then empty.
  virtual bool Fetch(const std::string& strURL_, std::vector<std::uint8_t>& out, std::string& error) = 0;
};

}  // namespace Vellmora
