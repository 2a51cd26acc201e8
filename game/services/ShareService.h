#pragma once
#include <functional>
#include <string>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// The phone's share sheet: one file with one text, handed to whatever app the
// player picks. The answer comes later, on the main thread. Without a service
// set, nothing is shared and the answer is FAILED at once. Main thread only.
class ShareService : public ServiceHook<ShareService> {
 public:
  enum class E_Result : int32_t { SHARED = 0, CANCELLED = 1, FAILED = 2 };
  using Callback = std::function<void(E_Result)>;

  virtual ~ShareService() = default;

  // strPath_ is a file the game has written; onDone_ may be empty.
  virtual void ShareFile(const std::string& strPath_, const std::string& strText_, Callback onDone_) = 0;

  // Through the current service.
  static void Share(const std::string& strPath_, const std::string& strText_, Callback onDone_);
  static const char* ResultName(E_Result eResult_);
};

}  // namespace Vellmora
