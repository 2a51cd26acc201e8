#include "game/services/AnalyticsManager.h"

#include "game/framework/EngineThread.h"

namespace Vellmora {

void AnalyticsManager::Initialize(std::function<void()> onComplete_) {
  if (onComplete_) EngineThread::AddThread(std::move(onComplete_));
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->SetUserProperty(name, value);
}

void AnalyticsManager::SetCrashKey(const std::string& key, const std::string& value) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->SetCrashKey(key, value);
}

void AnalyticsManager::AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                         const std::string& parameterValue) {
  if (AnalyticsKit* kit = AnalyticsKit::Current()) kit->LogEvent(name, parameterName, parameterValue);
}

}  // namespace Vellmora
