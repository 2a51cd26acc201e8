#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// The outside analytics / remote configuration / crash-report kit, as the
// game calls it. The desktop build and the tests supply implementations; with
// none set the calls go nowhere. Calls are made on the main thread; the
// asynchronous answers may come on any thread.
class AnalyticsKit : public ServiceHook<AnalyticsKit> {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  virtual ~AnalyticsKit() = default;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        const std::string& parameterValue) = 0;
  // One line of the crash reporter's log, sent along with the next crash report.
  virtual void CrashLog(const std::string& line) = 0;
  // Events with no parameter or several.
  virtual void LogEvent(const std::string& /*name*/, const Params& /*params*/) {}
  // Properties of the player's analytics profile and keys of the crash reports;
  // kits that keep neither ignore them.
  virtual void SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
  virtual void SetCrashKey(const std::string& /*key*/, const std::string& /*value*/) {}
  // Both the analytics' and the crash reporter's user id.
  virtual void SetUserId(const std::string& /*id*/) {}
  // The kit's own dependency check; done_ gets whether it is usable.
  virtual void CheckDependencies(std::function<void(bool)> done_) {
    if (done_) done_(true);
  }
  // Sets the defaults, fetches and activates; done_ gets whether the fetch worked.
  virtual void FetchRemoteConfig(const std::map<std::string, int64_t>& /*defaults*/,
                                 std::function<void(bool)> done_) {
    if (done_) done_(false);
  }
  virtual int64_t GetRemoteInt(const std::string& /*key*/, int64_t defaultValue) { return defaultValue; }
};

}  // namespace Vellmora
