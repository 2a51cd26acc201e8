#pragma once
#include <string>

#include "game/services/AnalyticsKit.h"

namespace Vellmora {

// Static front of the analytics kit (AnalyticsKit::Set installs one). So far
// it only forwards what the game logs; start-up, user properties and the
// remote check come with the service.
class AnalyticsManager {
 public:
  static void AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue);
};

}  // namespace Vellmora
