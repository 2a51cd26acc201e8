/*
 * Passes a file and text to the current share service, or answers FAILED itself when there is
 * none.
 */
#include "game/services/ShareService.h"

#include "game/framework/Debug.h"

namespace Vellmora {

void ShareService::Share(const std::string& strPath_, const std::string& strText_, Callback onDone_) {
  if (ShareService* service = Current()) {
    service->ShareFile(strPath_, strText_, std::move(onDone_));
    return;
  }
  Debug::Log("ShareService: no share service, not shared: " + strPath_);
  // Still holds the callback, since it is moved from only in the branch that returned. It runs
  // before Share returns.
  if (onDone_) onDone_(E_Result::FAILED);
}

const char* ShareService::ResultName(E_Result eResult_) {
  switch (eResult_) {
    case E_Result::SHARED:
      return "shared";
    case E_Result::CANCELLED:
      return "cancelled";
    case E_Result::FAILED:
      return "failed";
  }
  // Reached only by a value outside the enum, such as a cast 3.
  return "?";
}

}  // namespace Vellmora
