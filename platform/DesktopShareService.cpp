/*
 * Simulates a share sheet by choosing a result from the mode and the file's presence, then
 * reporting it. The answer is logged inside ServiceThread::Deliver, and a second step queued on
 * EngineThread shows the popup and calls the callback.
 */
#include "platform/DesktopShareService.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "game/data/StringId.h"
#include "game/framework/Debug.h"
#include "game/framework/EngineThread.h"
#include "game/framework/Utility.h"
#include "game/lobby/Lobby.h"
#include "game/services/ServiceModes.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"
#include "platform/ServiceLog.h"
#include "platform/ServiceThread.h"

namespace Vellmora {

const std::vector<std::string>& DesktopShareService::Modes() {
  static const std::vector<std::string> modes = {"shared", "cancelled", "fails"};
  return modes;
}

DesktopShareService::DesktopShareService() { ServiceModes::Declare(SERVICE, Modes()); }

void DesktopShareService::ShareFile(const std::string& strPath_, const std::string& strText_,
                                    Callback onDone_) {
  const std::string mode = ServiceModes::Get(SERVICE);
  ServiceLog::Call(SERVICE, "share", {{"file", strPath_}, {"text", strText_}, {"mode", mode}});
  _listRequest.push_back({strPath_, strText_});
  std::error_code ec;
  // The error_code overload does not throw; a missing path or a directory gives false.
  const bool exists = std::filesystem::is_regular_file(strPath_, ec);
  E_Result result = E_Result::SHARED;
  if (mode == "cancelled") result = E_Result::CANCELLED;
  // Tested last, so a missing file fails even in "cancelled" mode.
  if (mode == "fails" || !exists) result = E_Result::FAILED;
  ServiceThread::Deliver([&] {
    ServiceLog::Answer(SERVICE, ResultName(result), {{"file", strPath_}});
    // This step may run after ShareFile has returned, so it owns its path and callback, unlike the
    // outer lambda, which borrows them.
    EngineThread::AddThread([result, path = strPath_, done = std::move(onDone_)] {
      if (result == E_Result::SHARED) ShowKeptPicture(path);
      if (done) done(result);
    });
  });
}

void DesktopShareService::ShowKeptPicture(const std::string& strPath_) {
  const std::string text =
      Utility::UseStringBuilder(Lobby::GetLocalString(StringId::SHARE_PICTURE_KEPT), strPath_);
  Debug::Log("DesktopShareService: the picture to share is kept at " + strPath_);
  // Without the template the log line above is the only notice.
  if (!PopupManager::HasTemplate(E_Resource::PopupCommon)) return;
  if (auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon))
    popup->SetType(text);
}

}  // namespace Vellmora
