#include "game/services/AnalyticsManager.h"

#include "game/framework/EngineThread.h"

namespace Vellmora {

namespace {
AnalyticsKit* g_kit = nullptr;
}

void AnalyticsManager::SetKit(AnalyticsKit* kit_) { g_kit = kit_; }

AnalyticsKit* AnalyticsManager::kit() { return g_kit; }

void AnalyticsManager::Initialize(std::function<void()> onComplete_) {
  if (onComplete_) EngineThread::AddThread(std::move(onComplete_));
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (g_kit != nullptr) g_kit->SetUserProperty(name, value);
}

void AnalyticsManager::SetCrashKey(const std::string& key, const std::string& value) {
  if (g_kit != nullptr) g_kit->SetCrashKey(key, value);
}

void AnalyticsManager::AnalyticsLogEvent(const std::string& name, const std::string& parameterName,
                                         const std::string& parameterValue) {
  if (g_kit != nullptr) g_kit->LogEvent(name, parameterName, parameterValue);
}

}  // namespace Vellmora
