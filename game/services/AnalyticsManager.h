#pragma once
#include <functional>
#include <string>

#include "game/services/AnalyticsKit.h"

namespace Vellmora {

// Static front of the analytics kit (AnalyticsKit::Set installs one). So far
// it only forwards what the game logs; start-up, user properties and the
// remote check come with the service.
class AnalyticsManager {
 public:
  // Checks the service's dependencies and reports back on the main thread in a
  // following frame, whatever the outcome (no kit is an outcome too).
  static void Initialize(std::function<void()> onComplete_);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetCrashKey(const std::string& key, const std::string& value);
  static void AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue);
};

}  // namespace Vellmora
