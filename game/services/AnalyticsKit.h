#pragma once
#include <string>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// The outside analytics / crash-report kit, as the game calls it. The desktop
// build and the tests supply implementations; with none set the calls go
// nowhere.
class AnalyticsKit : public ServiceHook<AnalyticsKit> {
 public:
  virtual ~AnalyticsKit() = default;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        const std::string& parameterValue) = 0;
  // One line of the crash reporter's log, sent along with the next crash report.
  virtual void CrashLog(const std::string& line) = 0;
  // Properties of the player's analytics profile and keys of the crash reports;
  // kits that keep neither ignore them.
  virtual void SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
  virtual void SetCrashKey(const std::string& /*key*/, const std::string& /*value*/) {}
};

}  // namespace Vellmora
