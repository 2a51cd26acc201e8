#include "game/services/AnalyticsManager.h"

namespace Vellmora {

namespace {
AnalyticsKit* g_kit = nullptr;
}

void AnalyticsManager::SetKit(AnalyticsKit* kit_) { g_kit = kit_; }

AnalyticsKit* AnalyticsManager::kit() { return g_kit; }

void AnalyticsManager::AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                         const std::string& parameterValue) {
  if (g_kit != nullptr) g_kit->LogEvent(name, parameterName, parameterValue);
}

}  // namespace Vellmora
