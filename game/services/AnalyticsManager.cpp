#include "game/services/AnalyticsManager.h"

namespace Vellmora {

void AnalyticsManager::AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                         const std::string& parameterValue) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->LogEvent(name, parameterName, parameterValue);
}

}  // namespace Vellmora
